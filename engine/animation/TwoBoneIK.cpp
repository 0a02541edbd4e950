#include "engine/animation/TwoBoneIK.h"

#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Part of v perpendicular to the unit axis, normalised; zero when v lies along the axis.
Vector3 Perpendicular(const Vector3& v, const Vector3& axis) {
    Vector3 p = v - axis * glm::dot(v, axis);
    float len = glm::length(p);
    return len > 1e-6f ? p / len : Vector3(0.0f);
}

Vector3 AnyPerpendicular(const Vector3& axis) {
    Vector3 other = std::abs(axis.y) < 0.9f ? Vectors::Up : Vectors::Right;
    return glm::normalize(glm::cross(axis, other));
}

} // namespace

TwoBoneIK::Result TwoBoneIK::Solve(const Vector3& root, const Vector3& middle, const Vector3& end,
                                   const Vector3& target, const Vector3& bendHint) {
    Result result{IdentityRotation(), IdentityRotation(), middle, end};
    float upper = glm::length(middle - root);
    float lower = glm::length(end - middle);
    Vector3 toTarget = target - root;
    float distance = glm::length(toTarget);
    if (upper < 1e-6f || lower < 1e-6f || distance < 1e-6f) return result;
    Vector3 axis = toTarget / distance;

    // Keep the triangle valid: a hair short of straight and of fully folded.
    float reach = std::clamp(distance, std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
    float cosRoot = std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
    float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));

    Vector3 bend = Perpendicular(bendHint - root, axis);
    if (bend == Vector3(0.0f)) bend = Perpendicular(middle - root, axis);
    if (bend == Vector3(0.0f)) bend = AnyPerpendicular(axis);

    Vector3 newMiddle = root + (axis * cosRoot + bend * sinRoot) * upper;
    Vector3 newEnd = root + axis * reach;
    result.UpperDelta = Rotation::FromToRotation(middle - root, newMiddle - root);
    // The lower bone was carried along by the upper turn; turn it the rest of the way.
    Vector3 carriedLower = result.UpperDelta * (end - middle);
    result.LowerDelta = Rotation::FromToRotation(carriedLower, newEnd - newMiddle);
    result.Middle = newMiddle;
    result.End = newMiddle + result.LowerDelta * carriedLower;
    return result;
}

} // namespace Engine

/*
 * Measures, compares and rotates vectors without changing its inputs. Rotations turn degrees into
 * a quaternion about one of the engine's axes and apply it to the vector.
 */
#include "framework/extensions/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::Basics::Extensions {

namespace {

// The tolerance grows with the larger value: near 1000 it is about 0.001. The test is strict, so
// the floor of eight denormals is what lets two zeros compare equal.
bool ApproximatelyEqual(float a, float b) {
    const float smallest = std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), smallest * 8.0f);
}

Engine::Quaternion AboutAxis(float degrees, const Engine::Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace

float VectorExtensions::GetMagnitude(const Engine::Vector2& vector) {
    // Squaring a very small or large component can underflow or overflow; with one component zero,
    // the other's absolute value avoids that.
    if (vector.x == 0.0f && vector.y == 0.0f) return 0.0f;
    if (vector.x == 0.0f) return std::fabs(vector.y);
    if (vector.y == 0.0f) return std::fabs(vector.x);
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

bool VectorExtensions::Approximately(const Engine::Vector3& vector, const Engine::Vector3& otherVector) {
    return ApproximatelyEqual(vector.x, otherVector.x) && ApproximatelyEqual(vector.y, otherVector.y) &&
           ApproximatelyEqual(vector.z, otherVector.z);
}

Engine::Vector3 VectorExtensions::RotateTo(const Engine::Vector3& vector, float x, float y, float z) {
    // A quaternion product applies its rightmost factor first, so reordering these factors changes
    // the result.
    const Engine::Quaternion rotation =
        AboutAxis(y, Engine::Vectors::Up) * AboutAxis(x, Engine::Vectors::Right) * AboutAxis(z, Engine::Vectors::Forward);
    return rotation * vector;
}

Engine::Vector3 VectorExtensions::RotateToX(const Engine::Vector3& vector, float x) {
    return AboutAxis(x, Engine::Vectors::Right) * vector;
}

Engine::Vector3 VectorExtensions::RotateToY(const Engine::Vector3& vector, float y) {
    return AboutAxis(y, Engine::Vectors::Up) * vector;
}

Engine::Vector3 VectorExtensions::RotateToZ(const Engine::Vector3& vector, float z) {
    return AboutAxis(z, Engine::Vectors::Forward) * vector;
}

} // namespace Corvane::Basics::Extensions

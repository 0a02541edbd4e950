/*
 * Builds, converts and blends quaternions, taking and returning degrees while the trigonometry
 * runs in radians. Euler and ToEuler share one multiplication order and must change together.
 * Near-zero axes and directions are caught by their length before any division. The blends rely on
 * q and -q being the same rotation and flip the second one where that shortens the path.
 */
#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace Engine::Rotation {

Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x); rounding can push it just past 1, where asin would give NaN, hence
    // the clamp.
    float m12 = m[2][1];
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here cos(x) is almost 0, so the terms used above vanish and y and z turn about the same
        // axis. With z fixed at 0, the first column is (cos y, 0, -sin y), which still yields y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Mathf::NormalizeAngle(x * Mathf::Rad2Deg), Mathf::NormalizeAngle(y * Mathf::Rad2Deg),
            Mathf::NormalizeAngle(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float length = glm::length(axis);
    if (length < 1e-9f) return IdentityRotation();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float length = glm::length(forward);
    if (length < 1e-9f) return IdentityRotation();
    Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    float xLength = glm::length(x);
    // An up that is zero or parallel to forward gives no right axis.
    if (xLength < 1e-6f) return FromToRotation(Vectors::Forward, z);
    x /= xLength;
    Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    float a = glm::length(from), b = glm::length(to);
    if (a < 1e-9f || b < 1e-9f) return IdentityRotation();
    return glm::normalize(glm::rotation(from / a, to / b));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    Quaternion q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                 a.z + (target.z - a.z) * t);
    return glm::normalize(q);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Nlerp(a, b, t); }

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90. Turns below about
    // 0.16 degrees read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For a 90 degree gap and maxDegrees 30, t is 1/3; the min prevents overshooting.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& rotation) { return glm::inverse(rotation); }
Quaternion Normalize(const Quaternion& rotation) { return glm::normalize(rotation); }

} // namespace Engine::Rotation

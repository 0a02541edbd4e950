#include "engine/spline/SplineMath.h"

namespace Engine::SplineMath {

Vector3 OrthogonalUp(const Vector3& up, const Vector3& forward) {
    if (IsZero(forward)) return SafeNormalize(up, Vectors::Up);
    Vector3 f = SafeNormalize(forward);
    Vector3 u = up - f * glm::dot(up, f);
    if (glm::dot(u, u) > 1e-12f) return glm::normalize(u);
    // Up parallel to forward: take world up, or world forward for a vertical direction.
    Vector3 alt = std::abs(f.y) < 0.999f ? Vectors::Up : Vectors::Forward;
    return glm::normalize(alt - f * glm::dot(alt, f));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (IsZero(forward)) return IdentityRotation();
    Vector3 f = glm::normalize(forward);
    Vector3 u = OrthogonalUp(up, f);
    Vector3 r = glm::cross(u, f); // left-handed: up x forward = right
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Vector3 NlerpDirection(const Vector3& a, const Vector3& b, float t) {
    Vector3 v = a + (b - a) * t;
    float len2 = glm::dot(v, v);
    if (len2 > 1e-12f) return v / std::sqrt(len2);
    return t < 0.5f ? a : b;
}

} // namespace Engine::SplineMath

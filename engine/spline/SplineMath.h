#pragma once

#include "engine/math/Vector.h"

#include <cmath>

namespace Engine::SplineMath {

// Squared length under which a vector counts as zero.
inline constexpr float ZeroEpsilon = 1e-10f;

inline bool IsZero(const Vector3& v) { return glm::dot(v, v) < ZeroEpsilon; }

inline Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback = Vector3(0.0f)) {
    float len2 = glm::dot(v, v);
    return len2 > 1e-20f ? v / std::sqrt(len2) : fallback;
}

// Rotation that turns +z onto forward and keeps up as close to +y as it can; the identity when
// forward is zero. An up parallel to forward falls back to a perpendicular of its own.
Quaternion LookRotation(const Vector3& forward, const Vector3& up);

// Normalised linear blend of two directions; when they cancel out, the nearer end wins.
Vector3 NlerpDirection(const Vector3& a, const Vector3& b, float t);

// Up made perpendicular to forward (Gram-Schmidt); keeps a sensible up when they are parallel.
Vector3 OrthogonalUp(const Vector3& up, const Vector3& forward);

} // namespace Engine::SplineMath

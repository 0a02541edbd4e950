#pragma once

#include "engine/math/Vector.h"

namespace Engine::Rotation {

// Rotation from Euler angles in degrees, applied about z first, then x, then y
// (q = y * x * z). Positive angles turn clockwise looking down the axis towards the origin
// in the left-handed frame: Euler(0, 90, 0) turns forward (+z) to right (+x).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles of a rotation in the same convention, each in 0..360. At x = +-90 (gimbal lock)
// z reads 0 and y carries the whole turn.
Vector3 ToEuler(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward (+z) looks along forward and whose up is as close to up as
// possible. A zero forward gives the identity; forward parallel to up turns the shortest way.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
// Shortest rotation turning from into to (any perpendicular axis for opposite vectors).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Spherical interpolation along the shorter arc; t clamped to 0..1 (Unclamped: not clamped).
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc; t clamped to 0..1.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Inverse(const Quaternion& rotation);
Quaternion Normalize(const Quaternion& rotation);

} // namespace Engine::Rotation

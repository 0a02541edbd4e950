#pragma once

#include "engine/math/Vector.h"

namespace Corvane::Basics::Extensions {

// Copies of 3D vectors with one coordinate changed, and small rotation helpers. Each returns a new vector.
class VectorExtensions {
public:
    static Engine::Vector3 SetX(const Engine::Vector3& vector, float x) { return {x, vector.y, vector.z}; }
    static Engine::Vector3 SetY(const Engine::Vector3& vector, float y) { return {vector.x, y, vector.z}; }
    static Engine::Vector3 SetZ(const Engine::Vector3& vector, float z) { return {vector.x, vector.y, z}; }
    static Engine::Vector3 SetXY(const Engine::Vector3& vector, float x, float y) { return {x, y, vector.z}; }

    static Engine::Vector3 AddX(const Engine::Vector3& vector, float value) { return {vector.x + value, vector.y, vector.z}; }
    static Engine::Vector3 AddY(const Engine::Vector3& vector, float value) { return {vector.x, vector.y + value, vector.z}; }
    static Engine::Vector3 AddZ(const Engine::Vector3& vector, float value) { return {vector.x, vector.y, vector.z + value}; }

    static Engine::Vector3 SubstractX(const Engine::Vector3& vector, float value) { return {vector.x - value, vector.y, vector.z}; }
    static Engine::Vector3 SubstractY(const Engine::Vector3& vector, float value) { return {vector.x, vector.y - value, vector.z}; }
    static Engine::Vector3 SubstractZ(const Engine::Vector3& vector, float value) { return {vector.x, vector.y, vector.z - value}; }

    static Engine::Vector3 Invert(const Engine::Vector3& vector) { return -vector; }
    static Engine::Vector3 ToScaleVector(float value) { return {value, value, value}; }

    // Length of a 2D vector, exact along the axes.
    static float GetMagnitude(const Engine::Vector2& vector);

    // Equal up to a relative 0.000001 per coordinate (or a few of the smallest floats near zero).
    static bool Approximately(const Engine::Vector3& vector, const Engine::Vector3& otherVector);

    // Rotated by Euler angles in degrees, applied about z, then x, then y.
    static Engine::Vector3 RotateTo(const Engine::Vector3& vector, float x, float y, float z);
    static Engine::Vector3 RotateToX(const Engine::Vector3& vector, float x);
    static Engine::Vector3 RotateToY(const Engine::Vector3& vector, float y);
    static Engine::Vector3 RotateToZ(const Engine::Vector3& vector, float z);
};

} // namespace Corvane::Basics::Extensions

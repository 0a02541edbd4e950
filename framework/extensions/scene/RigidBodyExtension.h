#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"

namespace Corvane::Extensions {

// The transform helpers of the same names, on a rigid body's own world position and rotation (each
// write moves the body and its transform at once). Rotations are Euler angles in degrees, read back in
// 0..360.
class RigidBodyExtension {
public:
    static void SetX(Engine::Rigidbody& body, float x);
    static void SetY(Engine::Rigidbody& body, float y);
    static void SetZ(Engine::Rigidbody& body, float z);
    static void SetXY(Engine::Rigidbody& body, float x, float y);
    static void SetXZ(Engine::Rigidbody& body, float x, float z);
    static void AddX(Engine::Rigidbody& body, float x);
    static void AddY(Engine::Rigidbody& body, float y);
    static void AddZ(Engine::Rigidbody& body, float z);
    static void AddXY(Engine::Rigidbody& body, float x, float y);

    static void SetRotation(Engine::Rigidbody& body, const Engine::Vector3& rotation);
    static void SetRotation(Engine::Rigidbody& body, float x, float y, float z);
    static void SetRotationX(Engine::Rigidbody& body, float x);
    static void SetRotationY(Engine::Rigidbody& body, float y);
    static void SetRotationZ(Engine::Rigidbody& body, float z);
    static void SetRotationXY(Engine::Rigidbody& body, float x, float y);
    static void AddRotationX(Engine::Rigidbody& body, float x);
    static void AddRotationY(Engine::Rigidbody& body, float y);
    static void AddRotationZ(Engine::Rigidbody& body, float z);

    static Engine::Vector3 GetRotation(const Engine::Rigidbody& body);
    static float GetRotationX(const Engine::Rigidbody& body);
    static float GetRotationY(const Engine::Rigidbody& body);
    static float GetRotationZ(const Engine::Rigidbody& body);
};

} // namespace Corvane::Extensions

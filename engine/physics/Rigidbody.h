#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsScene;

// A body the physics moves (dynamic) or that the game moves (kinematic). It carries the
// colliders of its object and of its children that have no nearer body. A dynamic body writes
// its pose to its transform after every physics step; a kinematic one follows its transform.
// Values set while the body is not simulated (object inactive) are kept and applied when it is.
class Rigidbody final : public Behaviour<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular damping, 0..1 of the velocity lost per second.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    // World pose of the body. Setting it moves the body and its transform at once (a teleport).
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // Forces act on dynamic bodies only (a kinematic body ignores them) and wake the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `explosionPosition`, at the nearest point of its colliders, with
    // the force falling linearly to zero at `explosionRadius` (0: no falloff, any distance).
    // `upwardsModifier` lowers the apparent centre of the explosion, so bodies are thrown up.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A dynamic body at rest is put to sleep; it wakes when touched, pushed or moved.
    bool IsSleeping() const;
    void WakeUp();

    PhysicsId Id() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    PhysicsWorld::BodySettings Settings() const;

    float _mass = 1.0f;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    PhysicsId _id = NoPhysicsId;
};

} // namespace Engine

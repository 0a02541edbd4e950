#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

enum class ForceMode : uint8_t {
    Force,          // newtons, spread over the next step
    Acceleration,   // like Force, ignoring the mass
    Impulse,        // an instant change of momentum
    VelocityChange, // an instant change of velocity, ignoring the mass
};

// The Bullet world behind the engine's physics components, in plain data: bodies and colliders
// are ids, poses and shape descriptions. The scene layer (PhysicsScene) keeps it in step with
// the scene objects; tests and benchmarks may drive it directly.
//
// Rules it keeps:
// - A collider without a body is static. A collider attached to a body follows the body with a
//   fixed local pose. A dynamic body's solid colliders form its shape; every other collider
//   (triggers, and all colliders of kinematic bodies) is its own object placed each step.
// - A pair is considered only when the layers collide, the two colliders belong to different
//   bodies, and: for a trigger pair at least one side has a body; for a solid pair at least one
//   side is dynamic. Only dynamic bodies respond to contacts.
// - Ids grow with creation and are never reused; every report is sorted by id.
// - One thread, fixed steps, creation order kept: the same calls give the same results.
class PhysicsWorld {
public:
    struct BodySettings {
        BodyKind Kind = BodyKind::Dynamic;
        float Mass = 1.0f;
        bool UseGravity = true;
        float Drag = 0.0f;
        float AngularDrag = 0.05f;
        Engine::Pose Pose;
    };

    struct ColliderSettings {
        ShapeSpec Shape;
        Vector3 Scale{1.0f};
        bool IsTrigger = false;
        int Layer = 0;
        PhysicsId Body = NoPhysicsId;
        // World pose without a body; the pose in the body's frame with one.
        Engine::Pose Pose;
        // Contact friction and bounciness.
        float Friction = 0.6f;
        float Restitution = 0.0f;
    };

    struct SolidContact {
        ColliderPair Pair;
        std::vector<ContactSample> Points;
        Vector3 Impulse{0.0f};          // total impulse of the step, pushing A away from B
        Vector3 RelativeVelocity{0.0f}; // velocity of A minus velocity of B before the step
    };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;
    // Layer collision matrix; symmetric; every pair collides by default. Layers out of 0..31 are ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Bit mask of the layers that collide with `layer`.
    uint32_t LayerCollisionMask(int layer) const;

    PhysicsId CreateBody(const BodySettings& settings);
    // The body's colliders stay, as static colliders at their current world poses.
    void DestroyBody(PhysicsId body);
    bool HasBody(PhysicsId body) const;
    void SetBodyKind(PhysicsId body, BodyKind kind);
    BodyKind GetBodyKind(PhysicsId body) const;
    void SetBodyMass(PhysicsId body, float mass);
    float GetBodyMass(PhysicsId body) const;
    void SetBodyGravity(PhysicsId body, bool useGravity);
    bool GetBodyGravity(PhysicsId body) const;
    void SetBodyDamping(PhysicsId body, float drag, float angularDrag);
    Pose GetBodyPose(PhysicsId body) const;
    // Teleports the body (no velocity is implied).
    void SetBodyPose(PhysicsId body, const Pose& pose);
    Vector3 GetVelocity(PhysicsId body) const;
    void SetVelocity(PhysicsId body, const Vector3& velocity);
    Vector3 GetAngularVelocity(PhysicsId body) const; // radians per second
    void SetAngularVelocity(PhysicsId body, const Vector3& velocity);
    // Forces and impulses act on dynamic bodies only and wake them up.
    void AddForce(PhysicsId body, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(PhysicsId body, const Vector3& force, const Vector3& point,
                            ForceMode mode = ForceMode::Force);
    // An explosion at `point`: the body is pushed from the explosion (lowered by
    // upwardsModifier, which lifts what it throws) at the point of its colliders nearest to the
    // explosion, with the force falling linearly to zero at `radius`; nothing beyond the radius
    // is touched. A radius of 0 or less applies the full force at any distance.
    void AddExplosionForce(PhysicsId body, float force, const Vector3& point, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    bool IsSleeping(PhysicsId body) const;
    void WakeUp(PhysicsId body);

    PhysicsId CreateCollider(const ColliderSettings& settings);
    // Rebuilds the collider in place (shape, scale, trigger flag, layer, body, pose); it keeps its id.
    void UpdateCollider(PhysicsId collider, const ColliderSettings& settings);
    void DestroyCollider(PhysicsId collider);
    bool HasCollider(PhysicsId collider) const;
    const ColliderSettings& GetColliderSettings(PhysicsId collider) const;
    // Same meaning as the pose of the settings.
    void SetColliderPose(PhysicsId collider, const Pose& pose);
    Pose GetColliderWorldPose(PhysicsId collider) const;
    Bounds GetColliderBounds(PhysicsId collider) const;
    // The nearest point of the collider's shape to `point` (the point itself when inside).
    Vector3 ClosestPoint(PhysicsId collider, const Vector3& point) const;

    // One fixed step. Then the contacts below describe the state the step found.
    void Step(float deltaTime);
    const std::vector<ColliderPair>& TriggerPairs() const;
    const std::vector<SolidContact>& SolidContacts() const;

    // Colliders overlapping a box / sphere, sorted by id. A bit of the mask per layer.
    std::vector<PhysicsId> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      uint32_t layerMask = ~0u, bool hitTriggers = true) const;
    std::vector<PhysicsId> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ~0u,
                                         bool hitTriggers = true) const;

    size_t BodyCount() const;
    size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine

#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;
class PhysicsScene;

// Base of the collider components. A collider takes part in physics while it is enabled and its
// object is active in the hierarchy. It belongs to the nearest enabled Rigidbody on its own
// object or a parent (then it moves with that body), otherwise it is static and follows its
// transform. Its object's layer decides whom it meets (the physics layer collision matrix).
//
// Trigger callbacks (OnTriggerEnter / Stay / Exit) and collision callbacks (OnCollisionEnter /
// Stay / Exit) go to every component of the collider's object, and to those of its rigid
// body's object when that is another one. A collider that is switched off, deactivated or
// destroyed leaves its contacts without an exit callback; it enters again when it comes back.
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Contact friction (0..) and bounciness (0..1) of solid contacts.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space bounding box (of the transform's position while the collider is off).
    Bounds GetBounds() const;
    // The nearest point of the collider to `point`; the point itself when it is inside.
    Vector3 ClosestPoint(const Vector3& point) const;

    // The shape in the collider's own frame, before the object's scale.
    virtual ShapeSpec Shape() const = 0;

    // The physics world's id while the collider takes part; ids grow with creation.
    PhysicsId Id() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A copy keeps the data but belongs to no physics world.
    Collider(const Collider& other);
    // The shape data changed: rebuild it in the world.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    PhysicsId _id = NoPhysicsId;
};

} // namespace Engine

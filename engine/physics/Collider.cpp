/*
 * Passes a collider's settings and questions on to the current PhysicsScene. The scene gives the
 * collider its id during OnEnable, and that id steers the rest: while it is NoPhysicsId, setters
 * only store their values and the bounds and closest point fall back to the transform's position.
 * Once it is set, ShapeChanged has the scene rebuild the collider from the stored values.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

Collider::Collider(const Collider& other)
    : Component(other), _isTrigger(other._isTrigger), _friction(other._friction), _bounciness(other._bounciness) {}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_id != NoPhysicsId) PhysicsScene::Current().RefreshCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_id == NoPhysicsId) return nullptr;
    return PhysicsScene::Current().AttachedBody(*this);
}

Bounds Collider::GetBounds() const {
    if (_id == NoPhysicsId) return Bounds(GetTransform().Position(), Vector3(0.0f));
    return PhysicsScene::Current().ColliderBounds(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (_id == NoPhysicsId) return GetTransform().Position();
    return PhysicsScene::Current().ClosestPoint(*this, point);
}

void Collider::OnEnable() { PhysicsScene::Current().AddCollider(*this); }

void Collider::OnDisable() {
    // TryCurrent does not create a scene, so a collider disabled when no world or scene is left
    // skips the removal.
    if (auto* scene = PhysicsScene::TryCurrent()) scene->RemoveCollider(*this);
    _id = NoPhysicsId;
}

} // namespace Engine

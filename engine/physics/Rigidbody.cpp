/*
 * Keeps a body's settings in fields and mirrors them into the physics world while _id names a live
 * body. Setters for mass, gravity, damping and velocity store the value first, then forward it, so
 * it also holds while there is no body. Pose and velocity getters read the world when a body
 * exists and otherwise fall back to the transform or the stored fields. OnEnable hands the object
 * to the current scene, and OnDisable takes it out again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

// _id is left out of the list and so starts as NoPhysicsId: a copy takes the settings but never
// shares the source's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other), _mass(other._mass), _kinematic(other._kinematic), _useGravity(other._useGravity),
      _drag(other._drag), _angularDrag(other._angularDrag), _velocity(other._velocity),
      _angularVelocity(other._angularVelocity) {}

PhysicsWorld::BodySettings Rigidbody::Settings() const {
    PhysicsWorld::BodySettings s;
    s.Kind = _kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    s.Mass = _mass;
    s.UseGravity = _useGravity;
    s.Drag = _drag;
    s.AngularDrag = _angularDrag;
    s.Pose = {GetTransform().Position(), GetTransform().Rotation()};
    return s;
}

namespace {
PhysicsWorld& WorldOf() { return PhysicsScene::Current().World(); }
} // namespace

void Rigidbody::SetMass(float mass) {
    // Clamped before storing, so Settings() and the world get the same positive mass: SetMass(0)
    // stores 1e-7.
    _mass = std::max(mass, 1e-7f);
    if (_id) WorldOf().SetBodyMass(_id, _mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    // Stored before the scene is told, so Settings() already reports the new kind during
    // ChangeKind.
    _kinematic = kinematic;
    if (_id) PhysicsScene::Current().ChangeKind(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_id) WorldOf().SetBodyGravity(_id, useGravity);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    // The world takes both damping values in one call, so the unchanged one is sent along.
    if (_id) WorldOf().SetBodyDamping(_id, _drag, _angularDrag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    if (_id) WorldOf().SetBodyDamping(_id, _drag, _angularDrag);
}

Vector3 Rigidbody::Position() const { return _id ? WorldOf().GetBodyPose(_id).Position : GetTransform().Position(); }

void Rigidbody::SetPosition(const Vector3& position) {
    // A teleport needs a full pose, so the current rotation is read back from the world and kept.
    if (_id) PhysicsScene::Current().TeleportBody(*this, {position, Rotation()});
    else GetTransform().SetPosition(position);
}

Quaternion Rigidbody::Rotation() const { return _id ? WorldOf().GetBodyPose(_id).Rotation : GetTransform().Rotation(); }

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (_id) PhysicsScene::Current().TeleportBody(*this, {Position(), glm::normalize(rotation)});
    else GetTransform().SetRotation(rotation);
}

Vector3 Rigidbody::Velocity() const { return _id ? WorldOf().GetVelocity(_id) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    if (_id) WorldOf().SetVelocity(_id, velocity);
}

Vector3 Rigidbody::AngularVelocity() const { return _id ? WorldOf().GetAngularVelocity(_id) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    _angularVelocity = velocity;
    if (_id) WorldOf().SetAngularVelocity(_id, velocity);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_id) WorldOf().AddForce(_id, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (_id) WorldOf().AddForceAtPosition(_id, force, position, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (_id)
        WorldOf().AddExplosionForce(_id, explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const { return _id && WorldOf().IsSleeping(_id); }

void Rigidbody::WakeUp() {
    if (_id) WorldOf().WakeUp(_id);
}

void Rigidbody::OnEnable() { PhysicsScene::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
    // The scene may already be gone at this point, hence TryCurrent; the stored velocities then
    // stay as last set.
    if (auto* scene = PhysicsScene::TryCurrent()) {
        if (_id) {
            // Read back before RemoveBody, while _id is still valid, so the getters keep answering
            // with the last simulated motion.
            _velocity = WorldOf().GetVelocity(_id);
            _angularVelocity = WorldOf().GetAngularVelocity(_id);
        }
        scene->RemoveBody(*this);
    }
    _id = NoPhysicsId;
}

} // namespace Engine

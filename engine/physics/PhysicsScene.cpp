#include "engine/physics/PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

namespace {

Pose PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

} // namespace

PhysicsScene::PhysicsScene() : _registry(&Engine::World::Current().Systems()) {
    _stepId = _registry->Register(FramePhase::Physics, "Physics", [this] { RunPhysicsPhase(); });
}

// The registry owns this system and outlives it.
PhysicsScene::~PhysicsScene() { _registry->Unregister(_stepId); }

PhysicsScene& PhysicsScene::Current() { return Engine::World::Current().Systems().GetOrAdd<PhysicsScene>(); }

PhysicsScene* PhysicsScene::TryCurrent() {
    auto* world = Engine::World::TryCurrent();
    return world ? world->Systems().Get<PhysicsScene>() : nullptr;
}

void PhysicsScene::RunPhysicsPhase() {
    if (_autoSimulation) Simulate(Time::FixedDeltaTime());
}

// --- registration ----------------------------------------------------------------------------

PhysicsId PhysicsScene::ResolveBody(const Collider& collider) const {
    for (Rigidbody* body : collider.GetGameObject().GetComponentsInParent<Rigidbody>())
        if (body->_id != NoPhysicsId) return body->_id;
    return NoPhysicsId;
}

PhysicsWorld::ColliderSettings PhysicsScene::Describe(const Collider& collider, PhysicsId body,
                                                      ColliderEntry& entry) const {
    const Transform& t = collider.GetTransform();
    PhysicsWorld::ColliderSettings s;
    s.Shape = collider.Shape();
    s.Scale = t.LossyScale();
    s.IsTrigger = collider.IsTrigger();
    s.Layer = collider.GetGameObject().Layer();
    s.Body = body;
    s.Friction = collider.Friction();
    s.Restitution = collider.Bounciness();
    entry.Body = body;
    entry.SameObjectAsBody = false;
    if (body != NoPhysicsId) {
        const BodyEntry& b = _bodies.at(body);
        entry.SameObjectAsBody = &b.Component->GetGameObject() == &collider.GetGameObject();
        s.Pose = entry.SameObjectAsBody ? Pose{} : PoseOf(b.Component->GetTransform()).Inverse() * PoseOf(t);
    } else {
        s.Pose = PoseOf(t);
    }
    entry.LastPose = s.Pose;
    entry.LastScale = s.Scale;
    entry.LastLayer = s.Layer;
    entry.LastTrigger = s.IsTrigger;
    return s;
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider._id != NoPhysicsId) return;
    ColliderEntry entry;
    entry.Component = &collider;
    entry.Life = Handle<Collider>(&collider);
    PhysicsId id = _world.CreateCollider(Describe(collider, ResolveBody(collider), entry));
    collider._id = id;
    _colliders.emplace(id, std::move(entry));
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    PhysicsId id = collider._id;
    if (id == NoPhysicsId) return;
    _world.DestroyCollider(id);
    _triggers.Forget(id);
    _solids.Forget(id);
    _colliders.erase(id);
    collider._id = NoPhysicsId;
}

void PhysicsScene::RefreshCollider(Collider& collider) {
    auto it = _colliders.find(collider._id);
    if (it == _colliders.end()) return;
    const bool wasTrigger = it->second.LastTrigger;
    _world.UpdateCollider(it->first, Describe(collider, it->second.Body, it->second));
    if (wasTrigger != collider.IsTrigger()) {
        // Its contacts change kind: they start again under the new one.
        _triggers.Forget(it->first);
        _solids.Forget(it->first);
    }
}

void PhysicsScene::Reattach(const std::vector<Collider*>& colliders) {
    for (Collider* c : colliders) {
        auto it = _colliders.find(c->_id);
        if (it == _colliders.end()) continue;
        PhysicsId body = ResolveBody(*c);
        if (body != it->second.Body) _world.UpdateCollider(it->first, Describe(*c, body, it->second));
    }
}

void PhysicsScene::AddBody(Rigidbody& body) {
    if (body._id != NoPhysicsId) return;
    PhysicsId id = _world.CreateBody(body.Settings());
    body._id = id;
    _world.SetVelocity(id, body._velocity);
    _world.SetAngularVelocity(id, body._angularVelocity);
    _bodies.emplace(id, BodyEntry{&body, Handle<Rigidbody>(&body), PoseOf(body.GetTransform())});
    Reattach(body.GetGameObject().GetComponentsInChildren<Collider>());
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    PhysicsId id = body._id;
    if (id == NoPhysicsId) return;
    std::vector<Collider*> carried;
    for (auto& [cid, entry] : _colliders)
        if (entry.Body == id) carried.push_back(entry.Component);
    _world.DestroyBody(id); // its colliders stay, static, until reattached below
    for (auto& [cid, entry] : _colliders)
        if (entry.Body == id) entry.Body = NoPhysicsId;
    _bodies.erase(id);
    body._id = NoPhysicsId;
    for (Collider* c : carried) {
        auto it = _colliders.find(c->_id);
        if (it != _colliders.end()) _world.UpdateCollider(it->first, Describe(*c, ResolveBody(*c), it->second));
    }
}

void PhysicsScene::ChangeKind(Rigidbody& body) {
    if (body._id == NoPhysicsId) return;
    _world.SetBodyKind(body._id, body._kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
}

void PhysicsScene::TeleportBody(Rigidbody& body, const Pose& pose) {
    auto it = _bodies.find(body._id);
    if (it == _bodies.end()) return;
    _world.SetBodyPose(body._id, pose);
    Transform& t = body.GetTransform();
    t.SetPositionAndRotation(pose.Position, pose.Rotation);
    it->second.LastPose = PoseOf(t);
}

Rigidbody* PhysicsScene::AttachedBody(const Collider& collider) const {
    auto it = _colliders.find(collider._id);
    if (it == _colliders.end() || it->second.Body == NoPhysicsId) return nullptr;
    auto b = _bodies.find(it->second.Body);
    return b == _bodies.end() ? nullptr : b->second.Life.Get();
}

Bounds PhysicsScene::ColliderBounds(const Collider& collider) {
    SyncTransforms();
    return _world.GetColliderBounds(collider._id);
}

Vector3 PhysicsScene::ClosestPoint(const Collider& collider, const Vector3& point) {
    SyncTransforms();
    return _world.ClosestPoint(collider._id, point);
}

Collider* PhysicsScene::FindCollider(PhysicsId id) const {
    auto it = _colliders.find(id);
    return it == _colliders.end() ? nullptr : it->second.Life.Get();
}

// --- stepping --------------------------------------------------------------------------------

void PhysicsScene::SyncTransforms() {
    for (auto& [id, entry] : _bodies) {
        Pose pose = PoseOf(entry.Component->GetTransform());
        if (pose == entry.LastPose) continue;
        entry.LastPose = pose;
        _world.SetBodyPose(id, pose);
    }
    for (auto& [id, entry] : _colliders) {
        const Transform& t = entry.Component->GetTransform();
        const Vector3 scale = t.LossyScale();
        const int layer = entry.Component->GetGameObject().Layer();
        if (scale != entry.LastScale || layer != entry.LastLayer) {
            _world.UpdateCollider(id, Describe(*entry.Component, entry.Body, entry));
            continue;
        }
        if (entry.SameObjectAsBody) continue;
        Pose pose = PoseOf(t);
        if (entry.Body != NoPhysicsId) pose = PoseOf(_bodies.at(entry.Body).Component->GetTransform()).Inverse() * pose;
        if (pose == entry.LastPose) continue;
        entry.LastPose = pose;
        _world.SetColliderPose(id, pose);
    }
}

void PhysicsScene::WriteBack() {
    for (auto& [id, entry] : _bodies) {
        if (_world.GetBodyKind(id) != BodyKind::Dynamic) continue;
        Pose pose = _world.GetBodyPose(id);
        Transform& t = entry.Component->GetTransform();
        if (pose == entry.LastPose) continue;
        t.SetPositionAndRotation(pose.Position, pose.Rotation);
        entry.LastPose = PoseOf(t);
    }
}

void PhysicsScene::Simulate(float deltaTime) {
    SyncTransforms();
    _world.Step(deltaTime);
    WriteBack();
    Deliver();
}

namespace {

enum class Hook { Enter, Stay, Exit };

const char* TriggerHookName(Hook hook) {
    switch (hook) {
    case Hook::Enter: return "OnTriggerEnter";
    case Hook::Stay: return "OnTriggerStay";
    case Hook::Exit: return "OnTriggerExit";
    }
    return "";
}

const char* CollisionHookName(Hook hook) {
    switch (hook) {
    case Hook::Enter: return "OnCollisionEnter";
    case Hook::Stay: return "OnCollisionStay";
    case Hook::Exit: return "OnCollisionExit";
    }
    return "";
}

} // namespace

void PhysicsScene::Deliver() {
    // Copies: callbacks may add and remove colliders, which changes the trackers.
    const ContactTracker::Changes triggers = _triggers.Update(_world.TriggerPairs());
    std::vector<ColliderPair> solidPairs;
    solidPairs.reserve(_world.SolidContacts().size());
    for (const auto& contact : _world.SolidContacts()) solidPairs.push_back(contact.Pair);
    const ContactTracker::Changes solids = _solids.Update(std::move(solidPairs));
    const std::vector<PhysicsWorld::SolidContact> contacts = _world.SolidContacts(); // sorted by pair

    // The objects a collider's callbacks go to: its own, then its body's when that is another.
    auto receivers = [this](Collider& c, std::vector<GameObject*>& out) {
        out.clear();
        out.push_back(&c.GetGameObject());
        if (Rigidbody* body = AttachedBody(c); body && &body->GetGameObject() != out.front())
            out.push_back(&body->GetGameObject());
    };
    std::vector<GameObject*> objects;
    auto alive = [this](PhysicsId a, PhysicsId b) { return FindCollider(a) && FindCollider(b); };

    // Calls the hook on the components of self's receivers, each while the other collider still
    // lives; false once a callback has destroyed either collider of the pair, which ends the pair.
    auto sendTo = [&](const ColliderPair& pair, Collider& self, Collider& other, const char* hookName, auto call) {
        Handle<Collider> otherLife(&other);
        receivers(self, objects);
        for (GameObject* object : objects) {
            if (!alive(pair.A, pair.B)) return false;
            object->SendToComponents(hookName, [&](Component& component) {
                if (!otherLife) return;
                call(component);
            });
        }
        return true;
    };

    auto sendTrigger = [&](const ColliderPair& pair, Hook hook) {
        for (int side = 0; side < 2; ++side) {
            if (!alive(pair.A, pair.B)) return;
            Collider& self = *FindCollider(side == 0 ? pair.A : pair.B);
            Collider& other = *FindCollider(side == 0 ? pair.B : pair.A);
            const bool pairLives = sendTo(pair, self, other, TriggerHookName(hook), [&](Component& component) {
                switch (hook) {
                case Hook::Enter: component.OnTriggerEnter(other); break;
                case Hook::Stay: component.OnTriggerStay(other); break;
                case Hook::Exit: component.OnTriggerExit(other); break;
                }
            });
            if (!pairLives) return;
        }
    };

    auto sendCollision = [&](const ColliderPair& pair, Hook hook) {
        const PhysicsWorld::SolidContact* data = nullptr;
        if (hook != Hook::Exit) {
            auto at = std::lower_bound(contacts.begin(), contacts.end(), pair,
                                       [](const PhysicsWorld::SolidContact& c, const ColliderPair& p) { return c.Pair < p; });
            if (at != contacts.end() && at->Pair == pair) data = &*at;
        }
        for (int side = 0; side < 2; ++side) {
            if (!alive(pair.A, pair.B)) return;
            Collider& self = *FindCollider(side == 0 ? pair.A : pair.B);
            Collider& other = *FindCollider(side == 0 ? pair.B : pair.A);
            const float sign = side == 0 ? 1.0f : -1.0f; // stored as seen from A
            std::vector<ContactPoint> points;
            Vector3 impulse(0.0f), relative(0.0f);
            if (data) {
                for (const ContactSample& s : data->Points)
                    points.push_back({s.Point, s.Normal * sign, s.Separation, &self, &other});
                impulse = data->Impulse * sign;
                relative = -data->RelativeVelocity * sign; // other minus self
            }
            const Collision collision(other, std::move(points), relative, impulse);
            const bool pairLives = sendTo(pair, self, other, CollisionHookName(hook), [&](Component& component) {
                switch (hook) {
                case Hook::Enter: component.OnCollisionEnter(collision); break;
                case Hook::Stay: component.OnCollisionStay(collision); break;
                case Hook::Exit: component.OnCollisionExit(collision); break;
                }
            });
            if (!pairLives) return;
        }
    };

    for (const auto& pair : triggers.Exited) sendTrigger(pair, Hook::Exit);
    for (const auto& pair : triggers.Entered) sendTrigger(pair, Hook::Enter);
    for (const auto& pair : triggers.Stayed) sendTrigger(pair, Hook::Stay);
    for (const auto& pair : solids.Exited) sendCollision(pair, Hook::Exit);
    for (const auto& pair : solids.Entered) sendCollision(pair, Hook::Enter);
    for (const auto& pair : solids.Stayed) sendCollision(pair, Hook::Stay);
}

// --- queries ---------------------------------------------------------------------------------

namespace {
std::vector<Collider*> ToColliders(const PhysicsScene& scene, const std::vector<PhysicsId>& ids) {
    std::vector<Collider*> out;
    out.reserve(ids.size());
    for (PhysicsId id : ids)
        if (Collider* c = scene.FindCollider(id)) out.push_back(c);
    return out;
}
} // namespace

std::vector<Collider*> PhysicsScene::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, uint32_t layerMask, bool hitTriggers) {
    SyncTransforms();
    return ToColliders(*this, _world.OverlapBox(center, halfExtents, rotation, layerMask, hitTriggers));
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    SyncTransforms();
    return ToColliders(*this, _world.OverlapSphere(center, radius, layerMask, hitTriggers));
}

} // namespace Engine

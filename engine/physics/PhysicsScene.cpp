/*
 * Keeps collider and Rigidbody components in step with the physics world and turns its contacts
 * into callbacks. Components register here and get an id; a record per id remembers the values
 * last exchanged, so that only differences are copied. A step has a fixed order: transforms into
 * the world, the world's step, poses of non-kinematic bodies back to their transforms, then the
 * callbacks. Since callbacks may change the registrations or step again, _version counts such
 * changes and _delivering marks a delivery under way.
 */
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

// The registry is remembered because the destructor unregisters the phase callback from it; that
// callback captures this and must not outlive the scene.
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

// The first registered body on the collider's object or above it (active objects only), walked
// in place: pooled objects switched on and off come here every time.
PhysicsId PhysicsScene::ResolveBody(const Collider& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->Parent()) {
        // An inactive object is skipped but the walk goes on, so a body further up can still take
        // the collider.
        if (!o->ActiveInHierarchy()) continue;
        PhysicsId found = NoPhysicsId;
        o->ForEachComponent<Rigidbody>([&](Rigidbody& body) {
            if (found == NoPhysicsId) found = body._id;
        });
        if (found != NoPhysicsId) return found;
    }
    return NoPhysicsId;
}

// Gathers what the world needs to know about a collider and, in the same pass, records it in the
// entry as the last state sent. SyncTransforms compares against that record, so a caller must hand
// the result to the world. A given body must already be in _bodies, or the lookup throws.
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
    entry.BodyLink = nullptr;
    entry.SameObjectAsBody = false;
    if (body != NoPhysicsId) {
        const BodyEntry& b = _bodies.at(body);
        // Records live on the heap and keep their address, so the link holds until the body is
        // erased; RemoveBody clears it before that.
        entry.BodyLink = &b;
        entry.SameObjectAsBody = &b.Component->GetGameObject() == &collider.GetGameObject();
        // Under a body, the pose is the collider's transform seen from the body's: body at x = 10
        // and collider at x = 12, both unrotated, give x = 2. On the body's own object there is no
        // offset, so a default Pose is used.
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
    ++_version;
    // The entry is filled in a local first, since its key, the id, exists only once the world has
    // created the collider.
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
    // Tells a delivery under way to look up its entries again, because the erased record may be
    // reused for another collider.
    ++_version;
    _world.DestroyCollider(id);
    _triggers.Forget(id);
    _solids.Forget(id);
    _colliders.erase(id);
    collider._id = NoPhysicsId;
}

void PhysicsScene::RefreshCollider(Collider& collider) {
    auto it = _colliders.find(collider._id);
    if (it == _colliders.end()) return;
    ++_version;
    // Read before Describe overwrites LastTrigger with the new value.
    const bool wasTrigger = it->second->LastTrigger;
    // The body is taken from the entry, not searched again; Reattach and RemoveBody do that when
    // bodies come or go.
    _world.UpdateCollider(it->first, Describe(collider, it->second->Body, *it->second));
    if (wasTrigger != collider.IsTrigger()) {
        // Its contacts change kind: they start again under the new one.
        _triggers.Forget(it->first);
        _solids.Forget(it->first);
    }
}

// Runs for the colliders at or below a body that has just registered. One whose nearest body stays
// the same, for instance because it has a closer one of its own, is not rebuilt.
void PhysicsScene::Reattach(Collider& c) {
    auto it = _colliders.find(c._id);
    if (it == _colliders.end()) return;
    PhysicsId body = ResolveBody(c);
    if (body != it->second->Body) _world.UpdateCollider(it->first, Describe(c, body, *it->second));
}

void PhysicsScene::AddBody(Rigidbody& body) {
    if (body._id != NoPhysicsId) return;
    ++_version;
    PhysicsId id = _world.CreateBody(body.Settings());
    // The id must be set before the colliders are walked, because ResolveBody recognises a
    // registered body by it; the record must exist by then too, because Describe looks it up.
    body._id = id;
    _world.SetVelocity(id, body._velocity);
    _world.SetAngularVelocity(id, body._angularVelocity);
    _bodies.emplace(id, BodyEntry{&body, Handle<Rigidbody>(&body), PoseOf(body.GetTransform())});
    // Walked in place: reattaching changes no hierarchy and calls no game code.
    body.GetGameObject().ForEachComponentInChildren<Collider>(false, [this](Collider& c) { Reattach(c); });
}

// Collects the body's colliders first, then cuts their links and erases the body before resolving
// them again; otherwise ResolveBody would find the same body. Each ends up on the next registered
// body on its way up, or static when there is none.
void PhysicsScene::RemoveBody(Rigidbody& body) {
    PhysicsId id = body._id;
    if (id == NoPhysicsId) return;
    ++_version;
    // A list of the scene's own, handed back afterwards with its storage (taken out, so that a
    // nested removal would start a fresh one).
    std::vector<Collider*> carried = std::move(_carried);
    carried.clear();
    for (auto& [cid, entry] : _colliders)
        if (entry->Body == id) carried.push_back(entry->Component);
    _world.DestroyBody(id); // its colliders stay, static, until reattached below
    // The links go before the record is erased, since an erased record may be reset and reused for
    // another body.
    for (auto& [cid, entry] : _colliders)
        if (entry->Body == id) {
            entry->Body = NoPhysicsId;
            entry->BodyLink = nullptr;
        }
    _bodies.erase(id);
    body._id = NoPhysicsId;
    for (Collider* c : carried) {
        auto it = _colliders.find(c->_id);
        if (it != _colliders.end()) _world.UpdateCollider(it->first, Describe(*c, ResolveBody(*c), *it->second));
    }
    _carried = std::move(carried);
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
    // Taken from the transform rather than from the argument: a round trip through a parent's
    // space can change the last digits, and SyncTransforms would then take the difference for a
    // move by game code.
    it->second->LastPose = PoseOf(t);
}

Rigidbody* PhysicsScene::AttachedBody(const Collider& collider) const {
    auto it = _colliders.find(collider._id);
    return it == _colliders.end() ? nullptr : AttachedBody(*it->second);
}

Rigidbody* PhysicsScene::AttachedBody(const ColliderEntry& entry) const {
    return entry.BodyLink ? entry.BodyLink->Life.Get() : nullptr;
}

// Syncs first so that the box reflects transforms moved since the last step. The collider must be
// registered; Collider::GetBounds tests that before it calls.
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
    return it == _colliders.end() ? nullptr : it->second->Life.Get();
}

// --- stepping --------------------------------------------------------------------------------

void PhysicsScene::SyncTransforms() {
    for (auto& [id, held] : _bodies) {
        BodyEntry& entry = *held;
        Pose pose = PoseOf(entry.Component->GetTransform());
        // Poses recorded by WriteBack match here, so only moves made since then reach the world,
        // and an unchanged body is not set again.
        if (pose == entry.LastPose) continue;
        entry.LastPose = pose;
        _world.SetBodyPose(id, pose);
    }
    for (auto& [id, held] : _colliders) {
        ColliderEntry& entry = *held;
        const Transform& t = entry.Component->GetTransform();
        const Vector3 scale = t.LossyScale();
        const int layer = entry.Component->GetGameObject().Layer();
        // A new scale or layer needs the full description, which also refreshes the stored pose,
        // so the pose check below is skipped.
        if (scale != entry.LastScale || layer != entry.LastLayer) {
            _world.UpdateCollider(id, Describe(*entry.Component, entry.Body, entry));
            continue;
        }
        if (entry.SameObjectAsBody) continue;
        Pose pose = PoseOf(t);
        // A collider on another object than its body is compared in the body's frame: what counts
        // is its offset from the body, not their common movement.
        if (entry.BodyLink) pose = PoseOf(entry.BodyLink->Component->GetTransform()).Inverse() * pose;
        if (pose == entry.LastPose) continue;
        entry.LastPose = pose;
        _world.SetColliderPose(id, pose);
    }
}

void PhysicsScene::WriteBack() {
    for (auto& [id, held] : _bodies) {
        BodyEntry& entry = *held;
        if (entry.Component->_kinematic) continue; // the world's kind follows this flag (ChangeKind)
        Pose pose = _world.GetBodyPose(id);
        Transform& t = entry.Component->GetTransform();
        if (pose == entry.LastPose) continue;
        t.SetPositionAndRotation(pose.Position, pose.Rotation);
        // Read back for the same reason as in TeleportBody, so that the next sync does not send
        // the step's own result back.
        entry.LastPose = PoseOf(t);
    }
}

void PhysicsScene::Simulate(float deltaTime) {
    // The address test lets only the first nested step copy the list. After it, _deliveryContacts
    // points at _heldContacts, and a further nested step must not overwrite what the outer
    // delivery still reads.
    if (_delivering && _deliveryContacts == &_world.SolidContacts()) {
        // Called from a callback: the delivery under way keeps the contacts it is reading.
        _heldContacts = _world.SolidContacts();
        _deliveryContacts = &_heldContacts;
    }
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
    // Callbacks may add and remove colliders, which changes the trackers: the changes are copied
    // into buffers of their own first. A step run from inside a callback uses fresh ones.
    if (_delivering) {
        // Copied by value, since Update returns a reference into the tracker, which a further
        // nested step would refill.
        const ContactTracker::Changes triggers = _triggers.Update(_world.TriggerPairs());
        std::vector<ColliderPair> pairs;
        for (const auto& contact : _world.SolidContacts()) pairs.push_back(contact.Pair);
        const ContactTracker::Changes solids = _solids.Update(pairs);
        const std::vector<PhysicsWorld::SolidContact> contacts = _world.SolidContacts();
        DeliverChanges(triggers, solids, &contacts);
        return;
    }
    auto copy = [](const ContactTracker::Changes& from, ContactTracker::Changes& to) {
        ContactTracker::AssignGrowing(to.Entered, from.Entered);
        ContactTracker::AssignGrowing(to.Stayed, from.Stayed);
        ContactTracker::AssignGrowing(to.Exited, from.Exited);
    };
    copy(_triggers.Update(_world.TriggerPairs()), _triggerChanges);
    _solidPairs.clear();
    for (const auto& contact : _world.SolidContacts()) _solidPairs.push_back(contact.Pair);
    copy(_solids.Update(_solidPairs), _solidChanges);
    // The contacts are read in place; a step run from a callback first moves them aside
    // (Simulate), since it rewrites the world's list.
    _delivering = true;
    _deliveryContacts = &_world.SolidContacts();
    // Resets the delivery state on each way out, also when a callback throws; otherwise later
    // steps would be treated as nested.
    struct Done {
        PhysicsScene& Scene;
        ~Done() {
            Scene._delivering = false;
            Scene._deliveryContacts = nullptr;
        }
    } done{*this};
    // Null marks the outer delivery, which uses the scene's shared buffers and reads the contacts
    // through _deliveryContacts.
    DeliverChanges(_triggerChanges, _solidChanges, nullptr);
}

void PhysicsScene::DeliverChanges(const ContactTracker::Changes& triggers, const ContactTracker::Changes& solids,
                                  const std::vector<PhysicsWorld::SolidContact>* ownContacts) {
    // The two entries of a pair, looked up again only when a callback changed the registrations.
    struct PairView {
        const ColliderEntry* A = nullptr;
        const ColliderEntry* B = nullptr;
        uint64_t Version = 0;
    };
    // Both colliders of the pair are registered and alive (a callback may have switched one off
    // or destroyed it, which ends the pair for the rest of this delivery).
    auto alive = [this](const ColliderPair& pair, PairView& view) {
        // An equal version means that no registration came or went since the lookup, so the
        // pointers still belong to this pair. After a change the ids are searched again, and a
        // missing one ends the pair.
        if (!view.A || view.Version != _version) {
            auto a = _colliders.find(pair.A);
            auto b = _colliders.find(pair.B);
            if (a == _colliders.end() || b == _colliders.end()) {
                view.A = view.B = nullptr;
                return false;
            }
            view = {a->second.get(), b->second.get(), _version};
        }
        return view.A->Life.IsAlive() && view.B->Life.IsAlive();
    };

    // A nested delivery gets its own receiver and point lists.
    std::vector<GameObject*> ownReceivers;
    std::vector<GameObject*>& objects = ownContacts ? ownReceivers : _receivers;
    std::vector<ContactPoint> ownPoints;
    std::vector<ContactPoint>& points = ownContacts ? ownPoints : _points;

    // Calls the hook on the components of self's receivers (its own object, then its body's
    // when that is another), each while the other collider still lives; false once a callback
    // has ended the pair.
    auto sendTo = [&](const ColliderPair& pair, PairView& view, bool selfIsA, const char* hookName, auto call) {
        const ColliderEntry& selfEntry = selfIsA ? *view.A : *view.B;
        // A copy, because the entry may be erased and reused while the callbacks run.
        const Handle<Collider> otherLife = (selfIsA ? view.B : view.A)->Life;
        objects.clear();
        // The receivers are listed before the first callback runs; selfEntry is not read after
        // that.
        objects.push_back(&selfEntry.Component->GetGameObject());
        if (Rigidbody* body = AttachedBody(selfEntry); body && &body->GetGameObject() != objects.front())
            objects.push_back(&body->GetGameObject());
        for (GameObject* object : objects) {
            if (!alive(pair, view)) return false;
            object->SendToComponents(hookName, [&](Component& component) {
                // Tested before each component, so once the other collider is gone the remaining
                // components get no reference to it.
                if (!otherLife) return;
                call(component);
            });
        }
        return true;
    };

    // Reports one trigger pair to both sides: side 0 is A with B as the other, side 1 the reverse.
    // Liveness is tested before each side, since the first side's callbacks may end the pair.
    auto sendTrigger = [&](const ColliderPair& pair, Hook hook) {
        PairView view;
        for (int side = 0; side < 2; ++side) {
            if (!alive(pair, view)) return;
            Collider& other = *(side == 0 ? view.B : view.A)->Component;
            const bool pairLives = sendTo(pair, view, side == 0, TriggerHookName(hook), [&](Component& component) {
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
        // Looked up for each side: a step run by the first side's callbacks moves the list.
        auto find = [&]() -> const PhysicsWorld::SolidContact* {
            // A pair that stopped touching has no contact in this step, so an exit carries no
            // points and zero velocity and impulse.
            if (hook == Hook::Exit) return nullptr;
            const auto& contacts = ownContacts ? *ownContacts : *_deliveryContacts;
            // The binary search relies on the contacts being in pair order.
            auto at = std::lower_bound(contacts.begin(), contacts.end(), pair,
                                       [](const PhysicsWorld::SolidContact& c, const ColliderPair& p) { return c.Pair < p; });
            return at != contacts.end() && at->Pair == pair ? &*at : nullptr;
        };
        PairView view;
        for (int side = 0; side < 2; ++side) {
            if (!alive(pair, view)) return;
            const PhysicsWorld::SolidContact* data = find();
            Collider& self = *(side == 0 ? view.A : view.B)->Component;
            Collider& other = *(side == 0 ? view.B : view.A)->Component;
            // A stored normal of (0, 1, 0) stays so for A and becomes (0, -1, 0) for B.
            const float sign = side == 0 ? 1.0f : -1.0f; // stored as seen from A
            points.clear();
            Vector3 impulse(0.0f), relative(0.0f);
            if (data) {
                for (const ContactSample& s : data->Points)
                    points.push_back({s.Point, s.Normal * sign, s.Separation, &self, &other});
                impulse = data->Impulse * sign;
                // The stored value is A minus B. With A moving at 3 and B at 1 along x it is 2, so
                // A receives -2 and B receives 2.
                relative = -data->RelativeVelocity * sign; // other minus self
            }
            Collision collision(other, std::move(points), relative, impulse);
            const bool pairLives = sendTo(pair, view, side == 0, CollisionHookName(hook), [&](Component& component) {
                switch (hook) {
                case Hook::Enter: component.OnCollisionEnter(collision); break;
                case Hook::Stay: component.OnCollisionStay(collision); break;
                case Hook::Exit: component.OnCollisionExit(collision); break;
                }
            });
            points = std::move(collision._contacts); // the storage serves the next contact
            if (!pairLives) return;
        }
    };

    // Triggers come before solid contacts, and within each kind exits come before entries and
    // stays; each list keeps the tracker's order, lower id first.
    for (const auto& pair : triggers.Exited) sendTrigger(pair, Hook::Exit);
    for (const auto& pair : triggers.Entered) sendTrigger(pair, Hook::Enter);
    for (const auto& pair : triggers.Stayed) sendTrigger(pair, Hook::Stay);
    for (const auto& pair : solids.Exited) sendCollision(pair, Hook::Exit);
    for (const auto& pair : solids.Entered) sendCollision(pair, Hook::Enter);
    for (const auto& pair : solids.Stayed) sendCollision(pair, Hook::Stay);
}

// --- queries ---------------------------------------------------------------------------------

namespace {
// Ids that no longer lead to a collider are dropped; the order given by the world is kept.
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
    // The query reads the world's own poses, so transform moves made since the last step are sent
    // first, without stepping.
    SyncTransforms();
    return ToColliders(*this, _world.OverlapBox(center, halfExtents, rotation, layerMask, hitTriggers));
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    SyncTransforms();
    return ToColliders(*this, _world.OverlapSphere(center, radius, layerMask, hitTriggers));
}

} // namespace Engine

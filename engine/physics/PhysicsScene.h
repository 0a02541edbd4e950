#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/IdTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class SystemRegistry;

// The physics of the current runtime: keeps the PhysicsWorld in step with the collider and
// rigid-body components and runs in the frame's physics phase (after the fixed updates of each
// fixed step). One step:
//   1. transforms -> world: kinematic bodies and static colliders follow their transforms; a
//      dynamic body whose transform was moved by hand is teleported there;
//   2. one Bullet step of the fixed delta time;
//   3. world -> transforms: every dynamic body writes its pose;
//   4. callbacks, in this order, each list by pair (lower collider id first) and in a pair
//      first to the lower id's side: trigger exits, trigger enters, trigger stays, collision
//      exits, collision enters, collision stays. A callback that switches off, deactivates or
//      destroys a collider removes it from the rest of this delivery.
// Created on first use (a collider, a body or a query), it lives in the runtime's system registry.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The physics of the current runtime, created on first use.
    static PhysicsScene& Current();
    // Null when there is no runtime or its physics was never used.
    static PhysicsScene* TryCurrent();

    PhysicsWorld& World() { return _world; }
    const PhysicsWorld& World() const { return _world; }

    // When off, the frame's physics phase does nothing and Simulate is the only way to step.
    bool AutoSimulation() const { return _autoSimulation; }
    void SetAutoSimulation(bool on) { _autoSimulation = on; }
    // Whether queries that use the global setting report triggers (default true).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // One step of deltaTime seconds, as described above.
    void Simulate(float deltaTime);
    // Moves what transforms changed into the world without stepping (queries do it first).
    void SyncTransforms();

    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      uint32_t layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers);

    // The live collider of an id, or null.
    Collider* FindCollider(PhysicsId id) const;
    size_t ColliderCount() const { return _colliders.size(); }
    size_t BodyCount() const { return _bodies.size(); }

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ChangeKind(Rigidbody& body);
    void TeleportBody(Rigidbody& body, const Pose& pose);
    Rigidbody* AttachedBody(const Collider& collider) const;
    Bounds ColliderBounds(const Collider& collider);
    Vector3 ClosestPoint(const Collider& collider, const Vector3& point);

private:
    struct BodyEntry;
    struct ColliderEntry {
        Collider* Component = nullptr;
        Handle<Collider> Life;
        PhysicsId Body = NoPhysicsId;
        const BodyEntry* BodyLink = nullptr; // the entry of Body, while there is one
        bool SameObjectAsBody = false;
        Pose LastPose;        // as given to the world (world or body-local)
        Vector3 LastScale{1.0f};
        int LastLayer = 0;
        bool LastTrigger = false;
    };
    struct BodyEntry {
        Rigidbody* Component = nullptr;
        Handle<Rigidbody> Life;
        Pose LastPose; // the transform's pose when last synced either way
    };

    PhysicsId ResolveBody(const Collider& collider) const;
    PhysicsWorld::ColliderSettings Describe(const Collider& collider, PhysicsId body, ColliderEntry& entry) const;
    void Reattach(Collider& collider);
    void WriteBack();
    void Deliver();
    void DeliverChanges(const ContactTracker::Changes& triggers, const ContactTracker::Changes& solids,
                        const std::vector<PhysicsWorld::SolidContact>* ownContacts);
    void RunPhysicsPhase();
    Rigidbody* AttachedBody(const ColliderEntry& entry) const;

    PhysicsWorld _world;
    ContactTracker _triggers;
    ContactTracker _solids;
    IdTable<ColliderEntry> _colliders;
    IdTable<BodyEntry> _bodies;
    bool _autoSimulation = true;
    bool _queriesHitTriggers = true;
    SystemRegistry* _registry;
    int _stepId = 0;
    // Bumped by every registration change, so a delivery can trust the entries it looked up.
    uint64_t _version = 0;
    // Delivery buffers, kept from step to step (a delivery started from inside a callback uses
    // its own).
    bool _delivering = false;
    ContactTracker::Changes _triggerChanges;
    ContactTracker::Changes _solidChanges;
    std::vector<ColliderPair> _solidPairs;
    std::vector<GameObject*> _receivers;
    std::vector<ContactPoint> _points;
    const std::vector<PhysicsWorld::SolidContact>* _deliveryContacts = nullptr;
    std::vector<PhysicsWorld::SolidContact> _heldContacts;
    std::vector<Collider*> _carried; // RemoveBody's list
};

} // namespace Engine

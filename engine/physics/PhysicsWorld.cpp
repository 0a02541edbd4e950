/*
 * Runs a Bullet dynamics world behind id-keyed records of bodies and colliders and turns its
 * contact manifolds into sorted lists of touching pairs. A collider is either a child of its
 * dynamic body's compound shape or, when it is static, kinematic or a trigger, a Bullet object of
 * its own called its proxy. Since the compound holds raw pointers to the children's shapes, edits
 * to a solid part of a dynamic body follow one order: drop the Bullet body, change the records,
 * raise it again. The broadphase filter, the dispatcher and the contact walk share one pair rule,
 * fed by small cached summaries. A step places riding triggers, empties trigger manifolds,
 * advances Bullet, copies poses back and then collects contacts, whose lists stay as they are
 * until the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/IdTable.h"
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// What a Bullet object stands for (its user index); the id is in user index 2.
enum ObjectTag : int { ColliderObject = 1, BodyObject = 2, QueryObject = 3 };

constexpr float TriggerTouch = 0.0f; // a trigger touches from zero separation on
// Largest separation at which CollectContacts still reports a pair. Two shapes 0.003 apart count
// as a solid contact, while a trigger at the same distance does not touch yet.
constexpr float SolidTouch = 0.005f; // resting contacts hover around zero

// The Engine:: prefix is needed: inside this unnamed namespace the Pose overload hides the vector
// and quaternion overloads from a plain call.
btTransform ToBullet(const Pose& pose) { return btTransform(Engine::ToBullet(pose.Rotation), Engine::ToBullet(pose.Position)); }
Pose FromBullet(const btTransform& t) { return {Engine::FromBullet(t.getOrigin()), Engine::FromBullet(t.getRotation())}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }

// Projects p onto the line through a and b and clamps the parameter to the segment. For a =
// (0,-1,0), b = (0,1,0), p = (3,0.5,0): len2 is 4, the dot product is 3, t is 0.75 and the result
// is (0,0.5,0). A segment of zero length gives t = 0, so a itself, without dividing by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Sphere against box. A trigger pair only asks whether the shapes meet, and Bullet's closed-form
// sphere-box test answers that on the same rounded box (the margin inside the extents) that GJK
// and EPA would walk towards, at a fraction of the cost. Solid pairs keep the general convex
// algorithm, so the solver sees the contacts it always had.
struct SphereBoxForTriggers : btCollisionAlgorithmCreateFunc {
    // Borrowed from the collision configuration, so that configuration has to outlive this object;
    // the member order in Impl sees to it.
    btCollisionAlgorithmCreateFunc* General = nullptr;
    btSphereBoxCollisionAlgorithm::CreateFunc Exact;

    SphereBoxForTriggers(btCollisionAlgorithmCreateFunc* general, bool sphereSecond) : General(general) {
        // Tells Bullet's algorithm that the sphere arrives as the second object. It has to match
        // the order of shape types this object is registered for.
        Exact.m_swapped = sphereSecond;
    }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        // One object without contact response is enough to make it a trigger pair. A query probe
        // keeps its contact response, so a probe sphere takes the exact test against a trigger box
        // and the general one against a solid box.
        const bool trigger = !a->getCollisionObject()->hasContactResponse() || !b->getCollisionObject()->hasContactResponse();
        return (trigger ? static_cast<btCollisionAlgorithmCreateFunc&>(Exact) : *General).CreateCollisionAlgorithm(info, a, b);
    }
};

} // namespace

// All state of the world. Records and Bullet objects point at each other by address, so a record
// must be taken out of the Bullet world and out of its body's lists before it goes away.
struct PhysicsWorld::Impl {
    // Who takes part in a pair, as far as the filter needs to know.
    struct Participant {
        PhysicsId Body = NoPhysicsId;
        // Bit per layer the participant is on. A single collider has one bit set; a dynamic body
        // has the merged bits of its solid children.
        uint32_t LayerBits = 0;
        uint32_t CollideMask = 0;
        bool Trigger = false;
        // True for kinematic and dynamic bodies alike. Trigger pairs need a body of either kind,
        // while solid pairs ask for Dynamic.
        bool HasBody = false;
        bool Dynamic = false;
        // False in a default Participant, and PairRule rejects such a one. That is how a dynamic
        // body without solid colliders stays out of pairs.
        bool Valid = false;
    };

    // Records live in maps (stable addresses); each Bullet object points back at its record
    // through its user pointer, so the pair filter and the contact walk need no lookups.
    struct ColliderRecord {
        PhysicsId Id = NoPhysicsId;
        // Settings.Pose is a world pose while Settings.Body is NoPhysicsId and a pose in the
        // body's frame otherwise.
        ColliderSettings Settings;
        // The proxy and the body's compound hold raw pointers to this shape, so both must be gone
        // before it is replaced. The inner shape can be null; such a collider gets no proxy and no
        // place in a compound, but keeps its record.
        BuiltShape Shape;
        std::unique_ptr<btRigidBody> Proxy; // own object; empty for a dynamic body's solid child
        Participant Part;                   // kept current by BuildCollider and RefilterAll
    };

    // A kinematic body is just this record, with its colliders as proxies. A dynamic one also has
    // the Bullet members, which RaiseDynamic fills and DropDynamic empties together.
    struct BodyRecord {
        PhysicsId Id = NoPhysicsId;
        // For a raised dynamic body Settings.Pose is a copy, refreshed after each step; the live
        // pose is in Rigid, and BodyPose picks the right one.
        BodySettings Settings;
        // For a dynamic body this holds the motion across a drop and raise, the live value being
        // in Rigid. For a kinematic body it is the value itself, used for the relative velocity of
        // contacts.
        Vector3 Velocity{0.0f};
        Vector3 AngularVelocity{0.0f};
        std::vector<PhysicsId> Colliders; // attached, by id
        // Entry i belongs to entry i of Colliders. Attach and Detach must change both lists at the
        // same index.
        std::vector<ColliderRecord*> ColliderRecords; // the same, as records
        // Dynamic bodies only:
        std::unique_ptr<btCompoundShape> Compound;
        std::unique_ptr<btSphereShape> Placeholder; // shape of a dynamic body without solid colliders
        std::unique_ptr<btRigidBody> Rigid;
        std::vector<PhysicsId> Children; // compound child index -> collider
        std::vector<ColliderRecord*> ChildRecords; // the same, as records
        uint32_t LayerBits = 0;          // layers of the children
        uint32_t CollideMask = 0;        // layers they collide with
        // Velocity before the solver ran. Contacts report it so that a hit shows the speed of
        // approach and not what was left after the collision response.
        Vector3 PreStepVelocity{0.0f};

        // Back to a new record's state, keeping the storage of its lists (the table reuses it).
        void Recycle() {
            // The lists are moved aside first, because the swap below hands the old contents to a
            // temporary that destroys them. The Bullet body must already be out of the world by
            // then, as destroying it here does not unregister it.
            auto colliders = std::move(Colliders);
            auto colliderRecords = std::move(ColliderRecords);
            auto children = std::move(Children);
            auto childRecords = std::move(ChildRecords);
            {
                BodyRecord fresh;
                std::swap(*this, fresh);
            }
            // Clearing drops the elements but keeps the capacity, which is the point of moving the
            // lists out and back.
            colliders.clear();
            colliderRecords.clear();
            children.clear();
            childRecords.clear();
            Colliders = std::move(colliders);
            ColliderRecords = std::move(colliderRecords);
            Children = std::move(children);
            ChildRecords = std::move(childRecords);
        }
    };

    // Once this callback is set, Bullet asks it in place of comparing the group and mask bits
    // given to addRigidBody, so layers and triggers alone decide about pairs.
    struct Filter : btOverlapFilterCallback {
        Impl* Owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return Owner->ObjectsMayTouch(static_cast<const btCollisionObject*>(a->m_clientObject),
                                          static_cast<const btCollisionObject*>(b->m_clientObject));
        }
    };

    struct Dispatcher : btCollisionDispatcher {
        Impl* Owner = nullptr;
        using btCollisionDispatcher::btCollisionDispatcher;
        // Asked for each overlapping pair at dispatch, whereas the broadphase filter is asked when
        // a pair forms. Bullet's own rule would skip two inactive objects, and with them a
        // sleeping body resting in a static trigger.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            // Queries filter on their own (the algorithms of a compound part ask here too).
            if (a->getUserIndex() == QueryObject || b->getUserIndex() == QueryObject) return true;
            // Two resting solids keep the contacts they had; trigger pairs are always tested.
            if (!a->isActive() && !b->isActive() && a->hasContactResponse() && b->hasContactResponse()) return false;
            return Owner->ObjectsMayTouch(a, b);
        }
    };

    Filter PairFilter;
    btDefaultCollisionConfiguration Config;
    // Declaration order matters from here to World: each member takes the address of earlier ones,
    // so these must be constructed before it and destroyed after it.
    Dispatcher Dispatch{&Config};
    // The general algorithms are fetched from Config and not from the dispatcher, so registering
    // these wrappers there cannot make them call themselves.
    SphereBoxForTriggers SphereBox{Config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false};
    SphereBoxForTriggers BoxSphere{Config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatch, &Broadphase, &Solver, &Config};

    Vector3 GravityValue{0.0f, -9.81f, 0.0f};
    // Bit b of Matrix[a] is set when layers a and b collide. IgnoreLayerCollision writes both
    // directions, and PairRule relies on that symmetry to test just one.
    std::array<uint32_t, LayerCount> Matrix{};
    // Bodies and colliders draw from the same counter. It starts at 1 because 0 is NoPhysicsId.
    PhysicsId NextId = 1;
    IdTable<ColliderRecord> Colliders;
    IdTable<BodyRecord> Bodies;
    // Raw pointers into Bodies, added by RaiseDynamic and erased by DropDynamic. Keeping them
    // sorted makes the step visit bodies in creation order, whatever the order of rebuilds.
    std::vector<BodyRecord*> Dynamics; // bodies with a Bullet body of their own, by id
    std::vector<ColliderPair> Triggers;
    std::vector<SolidContact> Solids;
    std::vector<PhysicsId> Carried; // DestroyBody's list of the colliders it leaves static

    Impl() {
        Matrix.fill(~0u);
        Dispatch.Owner = this;
        PairFilter.Owner = this;
        Dispatch.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &SphereBox);
        Dispatch.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &BoxSphere);
        // The callback and the dispatcher read Owner, so both owners are set above, before
        // anything can be added to the world.
        World.getPairCache()->setOverlapFilterCallback(&PairFilter);
        World.setGravity(Engine::ToBullet(GravityValue));
        // Bullet then leaves the bounds of sleeping objects alone in a step. In return, code here
        // that moves an object by hand must call updateSingleAabb itself.
        World.setForceUpdateAllAabbs(false);
        // Moved proxies meet the trees in one pass per step (tree against tree) instead of one
        // query per move: many movers per step is the common case here (bullets, pickups).
        Broadphase.m_deferedcollide = true;
        // Keep the solver free of randomness and warm-start from the previous step only.
        World.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        // Pairs are sorted before each dispatch, so contacts are made and solved in an order that
        // depends on the bodies alone, not on the broadphase's history: bodies re-made in place
        // (a wall's bricks let go, stood up and let go again) then settle the same way each time.
        World.getDispatchInfo().m_deterministicOverlappingPairs = true;
    }

    // The tables are declared after World and so die before it. Unregistering the objects first
    // keeps World's destructor from walking pointers to freed bodies.
    ~Impl() {
        for (auto& [id, c] : Colliders)
            if (c->Proxy) World.removeRigidBody(c->Proxy.get());
        for (auto& [id, b] : Bodies)
            if (b->Rigid) World.removeRigidBody(b->Rigid.get());
    }

    // --- lookups -----------------------------------------------------------------------------

    ColliderRecord& Collider(PhysicsId id) {
        auto it = Colliders.find(id);
        if (it == Colliders.end()) throw std::out_of_range("PhysicsWorld: no collider " + std::to_string(id));
        return *it->second;
    }
    // The cast lets both versions share one lookup; the lookup itself changes nothing.
    const ColliderRecord& Collider(PhysicsId id) const { return const_cast<Impl*>(this)->Collider(id); }
    BodyRecord& Body(PhysicsId id) {
        auto it = Bodies.find(id);
        if (it == Bodies.end()) throw std::out_of_range("PhysicsWorld: no body " + std::to_string(id));
        return *it->second;
    }
    const BodyRecord& Body(PhysicsId id) const { return const_cast<Impl*>(this)->Body(id); }
    // Returns null where Body would throw, for callers that may hold NoPhysicsId or the id of a
    // body already gone.
    const BodyRecord* FindBody(PhysicsId id) const {
        return Bodies.Find(id);
    }

    bool IsDynamicBody(PhysicsId id) const {
        const BodyRecord* b = FindBody(id);
        return b && b->Settings.Kind == BodyKind::Dynamic;
    }

    // Sums up a Bullet object for the filter. A collider's proxy returns its cached Part; a
    // dynamic body returns the merged layers of its children, which says that some child may touch
    // but not which one. CollectContacts settles that per collider.
    static Participant Describe(const btCollisionObject* obj) {
        if (obj->getUserIndex() == ColliderObject) {
            const auto* c = static_cast<const ColliderRecord*>(obj->getUserPointer());
            return c ? c->Part : Participant{};
        }
        Participant p;
        if (obj->getUserIndex() == BodyObject) {
            const auto* b = static_cast<const BodyRecord*>(obj->getUserPointer());
            // A body on its placeholder shape has no children and is left invalid, so it moves but
            // takes part in no pair.
            if (!b || b->Children.empty()) return p;
            p.Body = b->Id;
            p.LayerBits = b->LayerBits;
            p.CollideMask = b->CollideMask;
            p.HasBody = p.Dynamic = p.Valid = true;
        }
        return p;
    }

    // The one rule for who may touch. Colliders of the same body do not meet. With merged bits the
    // mask test passes exactly when some child of a is on a layer that collides with a layer of b.
    // After that a trigger pair needs a body on either side, and a solid pair needs a dynamic one,
    // so two kinematic bodies pass through each other.
    static bool PairRule(const Participant& a, const Participant& b) {
        if (!a.Valid || !b.Valid) return false;
        if (a.Body != NoPhysicsId && a.Body == b.Body) return false;
        if ((a.CollideMask & b.LayerBits) == 0) return false;
        if (a.Trigger || b.Trigger) return a.HasBody || b.HasBody;
        return a.Dynamic || b.Dynamic;
    }

    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
        return PairRule(Describe(a), Describe(b));
    }

    // Must run again whenever the layer, trigger flag, body, body kind or matrix changes, since
    // the filter reads the stored result. The shift and the matrix index need a layer from 0 to
    // 31, which CreateCollider and UpdateCollider ensure.
    Participant DescribeCollider(const ColliderRecord& c) const {
        Participant p;
        p.Body = c.Settings.Body;
        p.LayerBits = 1u << c.Settings.Layer;
        p.CollideMask = Matrix[c.Settings.Layer];
        p.Trigger = c.Settings.IsTrigger;
        p.HasBody = c.Settings.Body != NoPhysicsId;
        p.Dynamic = IsDynamicBody(c.Settings.Body);
        p.Valid = true;
        return p;
    }

    // The collider a contact refers to: a compound child by its index, else the object's own.
    static const ColliderRecord* RecordOf(const btCollisionObject* obj, int childIndex) {
        if (obj->getUserIndex() == ColliderObject) return static_cast<const ColliderRecord*>(obj->getUserPointer());
        if (obj->getUserIndex() != BodyObject) return nullptr;
        const auto* b = static_cast<const BodyRecord*>(obj->getUserPointer());
        if (!b || b->ChildRecords.empty()) return nullptr;
        // Contacts need not carry a usable child index. With one child there is no doubt, and an
        // index outside the list falls back to the first child.
        if (b->ChildRecords.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(b->ChildRecords.size()))
            return b->ChildRecords.front();
        return b->ChildRecords[static_cast<size_t>(childIndex)];
    }

    // --- poses -------------------------------------------------------------------------------

    Pose BodyPose(const BodyRecord& b) const {
        // While a Bullet body exists its transform is the truth; the stored pose may be a step
        // behind.
        if (b.Rigid) return FromBullet(b.Rigid->getWorldTransform());
        return b.Settings.Pose;
    }

    Pose ColliderWorldPose(const ColliderRecord& c) const {
        if (c.Settings.Body == NoPhysicsId) return c.Settings.Pose;
        const BodyRecord* b = FindBody(c.Settings.Body);
        // The body pose comes first in the product: it carries the collider's local pose into the
        // world. A body at (10,0,0) with a collider at local (0,1,0) gives (10,1,0) when nothing
        // is rotated.
        return b ? BodyPose(*b) * c.Settings.Pose : c.Settings.Pose;
    }

    // The Bullet transform of the collider's shape: its pose moved by the shape's centre.
    btTransform ShapeTransform(const ColliderRecord& c, const Pose& pose) const {
        // The offset turns with the pose. At position (1,0,0), turned 90 degrees about z, an
        // offset of (0,0.5,0) becomes (-0.5,0,0), so the shape's origin lands at (0.5,0,0).
        return ToBullet(Pose{pose.TransformPoint(c.Shape.Offset), pose.Rotation});
    }

    void PlaceProxy(ColliderRecord& c) {
        if (c.Proxy) PlaceProxyAt(c, ColliderWorldPose(c));
    }
    // Takes the world pose from the caller, so that a loop over one body's colliders reads the
    // body pose once.
    void PlaceProxyAt(ColliderRecord& c, const Pose& world) {
        if (!c.Proxy) return;
        if (c.Proxy->getActivationState() != DISABLE_DEACTIVATION) c.Proxy->forceActivationState(DISABLE_DEACTIVATION);
        c.Proxy->setWorldTransform(ShapeTransform(c, world));
        c.Proxy->setInterpolationWorldTransform(c.Proxy->getWorldTransform());
        // Refreshes the bounds at once, so that a query made before the next step finds the proxy
        // at its new place.
        World.updateSingleAabb(c.Proxy.get());
    }

    // --- building ----------------------------------------------------------------------------

    bool IsChildOfDynamic(const ColliderRecord& c) const {
        // Decides between the two forms of a collider: true means a part of the body's compound,
        // false means a proxy. A trigger on a dynamic body keeps a proxy, because contact response
        // is a flag of a whole Bullet object.
        return !c.Settings.IsTrigger && IsDynamicBody(c.Settings.Body);
    }

    void RemoveProxy(ColliderRecord& c) {
        if (!c.Proxy) return;
        // The world keeps a raw pointer, so the object leaves it before it is freed.
        World.removeRigidBody(c.Proxy.get());
        c.Proxy.reset();
    }

    // Makes the shape, the filter summary and, where needed, the proxy from the current settings.
    // For a solid part of a dynamic body the caller must have dropped that body first, since its
    // compound would still point at the shape replaced here, and must raise it afterwards.
    void BuildCollider(ColliderRecord& c) {
        RemoveProxy(c);
        // A copy, so that the forced hull does not reach the stored settings. When the body turns
        // kinematic later, the collider is built from its triangles again.
        ShapeSpec shapeSpec = c.Settings.Shape;
        if (shapeSpec.Kind == ShapeKind::Mesh && !shapeSpec.Convex && IsChildOfDynamic(c)) {
            Log::Warning("[MeshCollider] a dynamic body cannot carry a triangle mesh; its convex hull is used");
            shapeSpec.Convex = true;
        }
        c.Shape = BuildShape(shapeSpec, c.Settings.Scale);
        // Set before the early return, because solid parts of a dynamic body have no proxy but are
        // still judged by their Part in CollectContacts.
        c.Part = DescribeCollider(c);
        if (!c.Shape.Shape || IsChildOfDynamic(c)) return;

        // Zero mass makes an object that forces do not move; the flags below tell static and
        // kinematic apart.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.Shape.Shape.get());
        info.m_friction = c.Settings.Friction;
        info.m_restitution = c.Settings.Restitution;
        c.Proxy = std::make_unique<btRigidBody>(info);
        int flags = c.Proxy->getCollisionFlags();
        // Bullet tracks a kinematic object's velocity each step for the contacts it pushes; a
        // trigger pushes nothing, so one riding a body is a static object this world places.
        const bool kinematic = c.Settings.Body != NoPhysicsId && !c.Settings.IsTrigger;
        flags |= kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.Settings.IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.Proxy->setCollisionFlags(flags);
        // A collider on a body moves with it and stays awake. A static one sleeps, as Bullet
        // means static objects to: the step then leaves its bounds alone and the broadphase
        // keeps it in its tree of fixed proxies. One that is moved by hand wakes for good.
        if (c.Settings.Body != NoPhysicsId) c.Proxy->setActivationState(DISABLE_DEACTIVATION);
        // Tag and record pointer must be in place before the object is added, because the pair
        // filter reads them as soon as the broadphase reports an overlap.
        c.Proxy->setUserIndex(ColliderObject);
        c.Proxy->setUserIndex2(static_cast<int>(c.Id));
        c.Proxy->setUserPointer(&c);
        c.Proxy->setWorldTransform(ShapeTransform(c, ColliderWorldPose(c)));
        c.Proxy->setInterpolationWorldTransform(c.Proxy->getWorldTransform());
        const bool moving = c.Settings.Body != NoPhysicsId;
        // Adding a static object puts it to sleep unless its state is DISABLE_DEACTIVATION, so
        // that state has to be set above and not after this call.
        World.addRigidBody(c.Proxy.get(),
                           moving ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter);
    }

    // Takes a dynamic body's Bullet object out of the world, keeping its pose and motion, so its
    // colliders can change; RaiseDynamic builds it again from its solid colliders.
    void DropDynamic(BodyRecord& b) {
        // Nothing to drop for a kinematic body or one already dropped. The stored pose and
        // velocities then stay as they are, which makes a second call harmless.
        if (!b.Rigid) return;
        b.Settings.Pose = FromBullet(b.Rigid->getWorldTransform());
        b.Velocity = Engine::FromBullet(b.Rigid->getLinearVelocity());
        b.AngularVelocity = Engine::FromBullet(b.Rigid->getAngularVelocity());
        World.removeRigidBody(b.Rigid.get());
        std::erase(Dynamics, &b);
        // The Bullet body goes first, as it points at the compound or the placeholder. The
        // colliders' own shapes live in their records and survive.
        b.Rigid.reset();
        b.Compound.reset();
        b.Placeholder.reset();
        b.Children.clear();
        b.ChildRecords.clear();
        b.LayerBits = b.CollideMask = 0;
    }

    // Does nothing for a kinematic body or one that is already up, so callers may raise the same
    // body twice. Every collider in the list must have been built before.
    void RaiseDynamic(BodyRecord& b) {
        if (b.Rigid || b.Settings.Kind != BodyKind::Dynamic) return;
        const Pose pose = b.Settings.Pose;
        b.Compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.Colliders.size()));
        // Used when there is no solid child. Otherwise the values of the child with the lowest id
        // apply to the whole body, as a Bullet object has one friction and one restitution.
        float friction = 0.6f, restitution = 0.0f;
        for (PhysicsId id : b.Colliders) {
            ColliderRecord& c = Collider(id);
            if (c.Settings.IsTrigger || !c.Shape.Shape) continue;
            b.Compound->addChildShape(ShapeTransform(c, c.Settings.Pose), c.Shape.Shape.get());
            if (b.Children.empty()) {
                friction = c.Settings.Friction;
                restitution = c.Settings.Restitution;
            }
            // Pushed in the same order as the compound's children, skipped colliders left out of
            // both. Contacts and SetColliderPose rely on the index being the same.
            b.Children.push_back(id);
            b.ChildRecords.push_back(&c);
            b.LayerBits |= 1u << c.Settings.Layer;
            b.CollideMask |= Matrix[c.Settings.Layer];
        }
        btCollisionShape* shape = b.Compound.get();
        // Bullet needs a shape to work out inertia and bounds. This small sphere stands in, and
        // losing its contact response below keeps it from pushing anything.
        if (b.Children.empty()) {
            b.Placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = b.Placeholder.get();
        }
        // Bullet takes a mass of zero to mean static, so a tiny positive mass keeps the body
        // dynamic.
        const float mass = std::max(b.Settings.Mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = friction;
        info.m_restitution = restitution;
        info.m_startWorldTransform = ToBullet(pose);
        b.Rigid = std::make_unique<btRigidBody>(info);
        b.Rigid->setUserIndex(BodyObject);
        b.Rigid->setUserIndex2(static_cast<int>(b.Id));
        b.Rigid->setUserPointer(&b);
        if (b.Children.empty())
            b.Rigid->setCollisionFlags(b.Rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.Rigid->setDamping(std::clamp(b.Settings.Drag, 0.0f, 1.0f), std::clamp(b.Settings.AngularDrag, 0.0f, 1.0f));
        World.addRigidBody(b.Rigid.get());
        // Inserts at the place that keeps Dynamics sorted by id, since a rebuilt body would
        // otherwise move to the end.
        Dynamics.insert(std::upper_bound(Dynamics.begin(), Dynamics.end(), &b,
                                         [](const BodyRecord* x, const BodyRecord* y) { return x->Id < y->Id; }),
                        &b);
        // Must follow addRigidBody, which gives a new body the world's gravity and would overwrite
        // the body's own setting.
        ApplyGravity(b);
        // Restores the motion DropDynamic saved, so a rebuild in mid-flight does not stop the
        // body. Sleep is not saved: a rebuilt body is awake.
        b.Rigid->setLinearVelocity(Engine::ToBullet(b.Velocity));
        b.Rigid->setAngularVelocity(Engine::ToBullet(b.AngularVelocity));
        b.Rigid->activate(true);
    }

    void RebuildDynamic(BodyRecord& b) {
        DropDynamic(b);
        RaiseDynamic(b);
    }

    void ApplyGravity(BodyRecord& b) {
        if (!b.Rigid) return;
        // The flag keeps Bullet from giving the body the world's gravity, so the vector set below
        // holds even when it is zero.
        b.Rigid->setFlags(b.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.Rigid->setGravity(b.Settings.UseGravity ? Engine::ToBullet(GravityValue) : btVector3(0, 0, 0));
    }

    // After a body changed kind or its colliders changed: rebuild the body and every attached collider.
    void RebuildBody(BodyRecord& b) {
        DropDynamic(b);
        for (PhysicsId id : b.Colliders) BuildCollider(Collider(id));
        RaiseDynamic(b);
    }

    // Drops the dynamic body a collider is a solid part of; returns it for RaiseDynamic.
    BodyRecord* DropOwner(const ColliderRecord& c) {
        // A proxy is independent of the body's compound, so changing a trigger on a dynamic body
        // leaves the body up. When a body is returned, it is out of the world until the caller
        // raises it.
        if (!IsChildOfDynamic(c)) return nullptr;
        BodyRecord& b = Body(c.Settings.Body);
        DropDynamic(b);
        return &b;
    }

    // Leaves Settings.Body as it was; callers overwrite the settings or erase the record right
    // after.
    void Detach(ColliderRecord& c) {
        if (c.Settings.Body == NoPhysicsId) return;
        BodyRecord* b = Bodies.Find(c.Settings.Body);
        if (!b) return;
        auto at = std::find(b->Colliders.begin(), b->Colliders.end(), c.Id);
        if (at == b->Colliders.end()) return;
        // The index is taken from the iterator before the second erase makes that iterator
        // invalid.
        b->ColliderRecords.erase(b->ColliderRecords.begin() + (at - b->Colliders.begin()));
        b->Colliders.erase(at);
    }

    // Inserts by id, so compound children come in creation order however often a collider is
    // detached and attached. Call it before DropOwner and BuildCollider, because a missing body is
    // cleared here and both of them read Settings.Body.
    void Attach(ColliderRecord& c) {
        if (c.Settings.Body == NoPhysicsId) return;
        auto it = Bodies.find(c.Settings.Body);
        if (it == Bodies.end()) {
            Log::Warning("[PhysicsWorld] collider attached to a missing body; it stays static");
            c.Settings.Body = NoPhysicsId;
            return;
        }
        auto& list = it->second->Colliders;
        auto at = std::upper_bound(list.begin(), list.end(), c.Id);
        it->second->ColliderRecords.insert(it->second->ColliderRecords.begin() + (at - list.begin()), &c);
        list.insert(at, c.Id);
    }

    // After a layer matrix change: forget every broadphase pair so the filter runs again.
    void RefilterAll() {
        auto* cache = World.getPairCache();
        btCollisionObjectArray& objects = World.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (objects[i]->getBroadphaseHandle()) cache->cleanProxyFromPairs(objects[i]->getBroadphaseHandle(), &Dispatch);
        // The matrix is copied in two places: the Part of each collider and the merged masks of
        // dynamic bodies. The first is renewed here, the second by the rebuild below, which also
        // wakes those bodies.
        for (auto& [id, c] : Colliders) c->Part = DescribeCollider(*c);
        for (auto& [id, b] : Bodies)
            if (b->Settings.Kind == BodyKind::Dynamic) RebuildDynamic(*b);
    }

    // Proxies that stay put move into the broadphase's tree of fixed proxies a couple of steps
    // after they were made, one by one in creation order. Inserted that way, a level's pickups
    // laid out along the road make a chain rather than a tree, and every query walks it. The
    // tree is rebuilt whenever it grew or shrank by an eighth since it was last built (a level
    // load, a wave of spawns), which costs one sort of its leaves at those times only.
    int FixedLeavesAtRebuild = 0;
    void KeepFixedTreeBalanced() {
        btDbvt& fixed = Broadphase.m_sets[1];
        // The threshold has a floor of 16. From zero, the first rebuild comes at 17 leaves; after
        // a rebuild at 400 the limit is 50, so the next one comes at 451 or at 349.
        if (std::abs(fixed.m_leaves - FixedLeavesAtRebuild) <= std::max(16, FixedLeavesAtRebuild / 8)) return;
        fixed.optimizeTopDown(8);
        FixedLeavesAtRebuild = fixed.m_leaves;
    }

    // --- contacts ----------------------------------------------------------------------------

    Vector3 VelocityOf(const ColliderRecord& c) const {
        const BodyRecord* b = FindBody(c.Settings.Body);
        if (!b) return Vector3(0.0f);
        return b->Settings.Kind == BodyKind::Dynamic ? b->PreStepVelocity : b->Velocity;
    }

    // One point of a solid contact, gathered before the points are grouped by pair.
    struct SolidPoint {
        ColliderPair Pair;
        uint32_t Sequence; // keeps the manifold order within a pair
        const ColliderRecord* A;
        const ColliderRecord* B;
        ContactSample Sample;
        Vector3 Impulse;
        // std::sort does not keep equal elements in order, so the sequence number breaks ties and
        // the points of a pair stay in a fixed order.
        bool operator<(const SolidPoint& o) const {
            return Pair != o.Pair ? Pair < o.Pair : Sequence < o.Sequence;
        }
    };
    std::vector<SolidPoint> SolidPoints;
    std::vector<std::vector<ContactSample>> SparePoints; // point lists of contacts that ended, for reuse

    // Every buffer keeps its storage from step to step: a steady step allocates nothing.
    void CollectContacts() {
        Triggers.clear();
        SolidPoints.clear();
        const int manifolds = Dispatch.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = Dispatch.getManifoldByIndexInternal(m);
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                const ColliderRecord* r0 = RecordOf(o0, pt.m_index0);
                const ColliderRecord* r1 = RecordOf(o1, pt.m_index1);
                // Null means a body without solid children, which has nothing to report.
                if (!r0 || !r1 || r0 == r1) continue;
                // Needed again here because a dynamic body passed the filter on merged layers.
                // With children on layers 2 and 3, where just 3 collides with the other side,
                // points on the layer 2 child are dropped at this line.
                if (!PairRule(r0->Part, r1->Part)) continue;
                const bool trigger = r0->Part.Trigger || r1->Part.Trigger;
                // Bullet also keeps points of shapes that are near but still apart, with a
                // positive distance.
                if (pt.getDistance() > (trigger ? TriggerTouch : SolidTouch)) continue;
                // Puts the lower id first. With id 7 as object 0 and id 4 as object 1, the pair is
                // {4, 7}, A is object 1, the point is taken on its surface and the normal is
                // turned round.
                const bool flip = r1->Id < r0->Id;
                ColliderPair pair{std::min(r0->Id, r1->Id), std::max(r0->Id, r1->Id)};
                if (trigger) {
                    Triggers.push_back(pair);
                    continue;
                }
                // Bullet's normal points from object 1 to object 0; ours from B to A.
                Vector3 normal = Engine::FromBullet(pt.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
                // The impulse is along the normal and so is the push on A; friction is not part of
                // it.
                SolidPoints.push_back({pair, static_cast<uint32_t>(SolidPoints.size()), flip ? r1 : r0, flip ? r0 : r1,
                                       {Engine::FromBullet(flip ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()),
                                        normal, pt.getDistance()},
                                       normal * pt.getAppliedImpulse()});
            }
        }
        std::sort(Triggers.begin(), Triggers.end());
        // A pair can have several contact points, but a trigger pair is reported once.
        Triggers.erase(std::unique(Triggers.begin(), Triggers.end()), Triggers.end());

        std::sort(SolidPoints.begin(), SolidPoints.end());
        size_t count = 0;
        // The inner loop advances i over one pair's points, so each round makes one contact.
        // Entries of Solids are overwritten from the front, which keeps the storage of their point
        // lists.
        for (size_t i = 0; i < SolidPoints.size();) {
            if (count == Solids.size()) {
                Solids.emplace_back();
                if (!SparePoints.empty()) {
                    Solids.back().Points = std::move(SparePoints.back());
                    SparePoints.pop_back();
                }
            }
            SolidContact& contact = Solids[count++];
            const SolidPoint& first = SolidPoints[i];
            contact.Pair = first.Pair;
            contact.Points.clear();
            contact.Impulse = Vector3(0.0f);
            for (; i < SolidPoints.size() && SolidPoints[i].Pair == first.Pair; ++i) {
                contact.Points.push_back(SolidPoints[i].Sample);
                contact.Impulse += SolidPoints[i].Impulse;
            }
            contact.RelativeVelocity = VelocityOf(*first.A) - VelocityOf(*first.B);
        }
        // Contacts left from a longer previous list are removed, and their point lists are kept
        // for later steps to take.
        while (Solids.size() > count) {
            SparePoints.push_back(std::move(Solids.back().Points));
            Solids.pop_back();
        }
    }

    // --- queries -----------------------------------------------------------------------------

    struct QueryCallback : btCollisionWorld::ContactResultCallback {
        const Impl* Owner;
        uint32_t Mask;
        bool HitTriggers;
        std::vector<PhysicsId> Found;

        QueryCallback(const Impl* owner, uint32_t mask, bool hitTriggers)
            : Owner(owner), Mask(mask), HitTriggers(hitTriggers) {}

        // A coarse test per Bullet object, made before any shapes are compared. A dynamic body
        // passes if one of its children is on a wanted layer; addSingleResult then checks the
        // collider itself.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (obj->getUserIndex() == QueryObject) return false;
            Participant p = Owner->Describe(obj);
            return p.Valid && (p.LayerBits & Mask) != 0 && (HitTriggers || !p.Trigger);
        }

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance means near but not touching. The returned value is of no use
            // here; hits are gathered in Found.
            if (cp.getDistance() > 0.0f) return 0;
            // Bullet may hand over the two objects in either order, so the probe is told by its
            // tag, and the child index is taken from the same side as the other object.
            const bool otherIsFirst = w0->getCollisionObject()->getUserIndex() != QueryObject;
            const btCollisionObjectWrapper* other = otherIsFirst ? w0 : w1;
            const ColliderRecord* c = RecordOf(other->getCollisionObject(), otherIsFirst ? index0 : index1);
            if (!c) return 0;
            if (((1u << c->Settings.Layer) & Mask) == 0 || (!HitTriggers && c->Settings.IsTrigger)) return 0;
            Found.push_back(c->Id);
            return 0;
        }
    };

    // Tests a temporary object against the world without adding it, so a query leaves no pairs
    // behind. One collider can give several points, hence the sort and unique; the result is in id
    // order.
    std::vector<PhysicsId> Query(btCollisionShape& shape, const btTransform& where, uint32_t mask, bool hitTriggers) const {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(where);
        probe.setUserIndex(QueryObject);
        QueryCallback callback(this, mask, hitTriggers);
        const_cast<btDiscreteDynamicsWorld&>(World).contactTest(&probe, callback);
        std::sort(callback.Found.begin(), callback.Found.end());
        callback.Found.erase(std::unique(callback.Found.begin(), callback.Found.end()), callback.Found.end());
        // Found is a member of a local object, so a plain return would copy it.
        return std::move(callback.Found);
    }

    // A point inside a box, sphere or capsule comes back as itself. The sizes are read from the
    // Bullet shape, which was built with the object's scale, and not from the shape settings.
    Vector3 ClosestPoint(const ColliderRecord& c, const Vector3& point) const {
        Pose pose = ColliderWorldPose(c);
        Pose shapePose{pose.TransformPoint(c.Shape.Offset), pose.Rotation};
        const ShapeSpec& s = c.Settings.Shape;
        if (!c.Shape.Shape) return shapePose.Position;
        Vector3 local = glm::inverse(shapePose.Rotation) * (point - shapePose.Position);
        switch (s.Kind) {
        case ShapeKind::Box: {
            auto* box = static_cast<const btBoxShape*>(c.Shape.Shape.get());
            Vector3 half = Engine::FromBullet(box->getHalfExtentsWithMargin());
            return shapePose.TransformPoint(glm::clamp(local, -half, half));
        }
        case ShapeKind::Sphere: {
            float r = static_cast<const btSphereShape*>(c.Shape.Shape.get())->getRadius();
            float d = glm::length(local);
            // With radius 1 and a local point (4,0,0), d is 4 and the result is (1,0,0). Dividing
            // is fine because d is greater than r here and so not zero.
            return d <= r ? point : shapePose.TransformPoint(local * (r / d));
        }
        case ShapeKind::Capsule: {
            auto* cap = static_cast<const btCapsuleShape*>(c.Shape.Shape.get());
            Vector3 axis(0.0f);
            // Bullet's half height leaves out the caps, so this is the end of the inner segment.
            // With half height 0.5, radius 0.5 and a local point (0,3,0), the nearest axis point
            // is (0,0.5,0), away is 2.5 long and the result is (0,1,0).
            axis[cap->getUpAxis()] = cap->getHalfHeight();
            Vector3 onAxis = ClosestOnSegment(-axis, axis, local);
            Vector3 away = local - onAxis;
            float d = glm::length(away);
            float r = cap->getRadius();
            return d <= r ? point : shapePose.TransformPoint(onAxis + away * (r / d));
        }
        case ShapeKind::Mesh: {
            btVector3 lo, hi;
            // A mesh is answered with its world-aligned bounding box, so the result can lie off
            // the actual surface.
            c.Shape.Shape->getAabb(ToBullet(shapePose), lo, hi);
            return glm::clamp(point, Engine::FromBullet(lo), Engine::FromBullet(hi));
        }
        }
        return shapePose.Position;
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here because deleting the Impl needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->GravityValue = gravity;
    _impl->World.setGravity(ToBullet(gravity));
    // Bodies ignore the world's gravity and carry their own copy, so the new vector has to be
    // handed to each of them.
    for (auto& [id, b] : _impl->Bodies) _impl->ApplyGravity(*b);
}

Vector3 PhysicsWorld::Gravity() const { return _impl->GravityValue; }

// Changes both rows to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of row 2 and bit 2
// of row 5. The refilter rebuilds the dynamic bodies, so it is better set up front than changed
// each frame.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("[Physics] layer out of range 0.." + std::to_string(LayerCount - 1) + " ignored");
        return;
    }
    auto set = [&](int a, int b) {
        if (ignore) _impl->Matrix[a] &= ~(1u << b);
        else _impl->Matrix[a] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    _impl->RefilterAll();
}

// A layer out of range reads as not ignored here, while LayerCollisionMask gives it an empty mask.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_impl->Matrix[layerA] & (1u << layerB)) == 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return ValidLayer(layer) ? _impl->Matrix[layer] : 0u; }

// A new body has no colliders, so a dynamic one starts on the placeholder shape. Colliders join it
// later by naming its id in their settings.
PhysicsId PhysicsWorld::CreateBody(const BodySettings& settings) {
    PhysicsId id = _impl->NextId++;
    Impl::BodyRecord& b = _impl->Bodies[id];
    b.Id = id;
    b.Settings = settings;
    _impl->RebuildBody(b);
    return id;
}

// The colliders outlive the body: each stays where it is and becomes static. An unknown id is
// ignored.
void PhysicsWorld::DestroyBody(PhysicsId body) {
    auto it = _impl->Bodies.find(body);
    if (it == _impl->Bodies.end()) return;
    Impl::BodyRecord& b = *it->second;
    // Read before the drop and the erase, as the record is gone when the colliders need it.
    Pose pose = _impl->BodyPose(b);
    // Copied into a list of the world's own (the record goes, keeping its storage for reuse).
    std::vector<PhysicsId> colliders = std::move(_impl->Carried);
    colliders.assign(b.Colliders.begin(), b.Colliders.end());
    _impl->DropDynamic(b);
    _impl->Bodies.erase(it);
    for (PhysicsId id : colliders) {
        Impl::ColliderRecord& c = _impl->Collider(id);
        // Turns the local pose into a world pose, which is what Settings.Pose means without a
        // body. It must happen together with clearing Body, and before the build places the proxy.
        c.Settings.Pose = pose * c.Settings.Pose;
        c.Settings.Body = NoPhysicsId;
        _impl->BuildCollider(c);
    }
    // Hands the list back so that the next call can reuse its capacity.
    _impl->Carried = std::move(colliders);
}

bool PhysicsWorld::HasBody(PhysicsId body) const { return _impl->Bodies.contains(body); }

// Solid colliders switch between compound child and proxy here, so all attached ones are rebuilt.
// Pose and velocities are kept through DropDynamic.
void PhysicsWorld::SetBodyKind(PhysicsId body, BodyKind kind) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (b.Settings.Kind == kind) return;
    _impl->DropDynamic(b);
    b.Settings.Kind = kind;
    _impl->RebuildBody(b);
}

BodyKind PhysicsWorld::GetBodyKind(PhysicsId body) const { return _impl->Body(body).Settings.Kind; }

// Inertia and the gravity force both depend on the mass, so the Bullet body is made anew instead
// of being patched. On a kinematic body the value is just stored until it turns dynamic.
void PhysicsWorld::SetBodyMass(PhysicsId body, float mass) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (b.Rigid) _impl->DropDynamic(b);
    b.Settings.Mass = std::max(mass, 1e-7f);
    _impl->RaiseDynamic(b);
}

float PhysicsWorld::GetBodyMass(PhysicsId body) const { return _impl->Body(body).Settings.Mass; }

void PhysicsWorld::SetBodyGravity(PhysicsId body, bool useGravity) {
    Impl::BodyRecord& b = _impl->Body(body);
    b.Settings.UseGravity = useGravity;
    _impl->ApplyGravity(b);
}

bool PhysicsWorld::GetBodyGravity(PhysicsId body) const { return _impl->Body(body).Settings.UseGravity; }

// The settings keep the values as given and Bullet gets them clamped: a drag of 1.5 is stored as
// 1.5 and applied as 1. RaiseDynamic clamps the same way, so a rebuild changes nothing.
void PhysicsWorld::SetBodyDamping(PhysicsId body, float drag, float angularDrag) {
    Impl::BodyRecord& b = _impl->Body(body);
    b.Settings.Drag = drag;
    b.Settings.AngularDrag = angularDrag;
    if (b.Rigid) b.Rigid->setDamping(std::clamp(drag, 0.0f, 1.0f), std::clamp(angularDrag, 0.0f, 1.0f));
}

Pose PhysicsWorld::GetBodyPose(PhysicsId body) const { return _impl->BodyPose(_impl->Body(body)); }

// Teleports the body and keeps its velocity. Solid parts of a dynamic body move with the compound;
// colliders with a proxy have to be placed one by one.
void PhysicsWorld::SetBodyPose(PhysicsId body, const Pose& pose) {
    Impl::BodyRecord& b = _impl->Body(body);
    b.Settings.Pose = pose;
    if (b.Rigid) {
        b.Rigid->setWorldTransform(ToBullet(pose));
        b.Rigid->setInterpolationWorldTransform(b.Rigid->getWorldTransform());
        b.Rigid->activate(true);
        _impl->World.updateSingleAabb(b.Rigid.get());
    }
    const Pose placed = _impl->BodyPose(b);
    for (Impl::ColliderRecord* c : b.ColliderRecords)
        if (c->Proxy) _impl->PlaceProxyAt(*c, placed * c->Settings.Pose);
}

Vector3 PhysicsWorld::GetVelocity(PhysicsId body) const {
    const Impl::BodyRecord& b = _impl->Body(body);
    return b.Rigid ? FromBullet(b.Rigid->getLinearVelocity()) : b.Velocity;
}

// On a kinematic body this moves nothing; the value shows up in the relative velocity of contacts.
void PhysicsWorld::SetVelocity(PhysicsId body, const Vector3& velocity) {
    Impl::BodyRecord& b = _impl->Body(body);
    b.Velocity = velocity;
    if (b.Rigid) {
        b.Rigid->setLinearVelocity(ToBullet(velocity));
        // Setting zero does not wake a sleeping body, so code that clears velocities every frame
        // lets it rest.
        if (velocity != Vector3(0.0f)) b.Rigid->activate(true);
    }
}

Vector3 PhysicsWorld::GetAngularVelocity(PhysicsId body) const {
    const Impl::BodyRecord& b = _impl->Body(body);
    return b.Rigid ? FromBullet(b.Rigid->getAngularVelocity()) : b.AngularVelocity;
}

void PhysicsWorld::SetAngularVelocity(PhysicsId body, const Vector3& velocity) {
    Impl::BodyRecord& b = _impl->Body(body);
    b.AngularVelocity = velocity;
    if (b.Rigid) {
        b.Rigid->setAngularVelocity(ToBullet(velocity));
        if (velocity != Vector3(0.0f)) b.Rigid->activate(true);
    }
}

// Pushing at the centre of mass gives no spin. Kinematic bodies ignore forces.
void PhysicsWorld::AddForce(PhysicsId body, const Vector3& force, ForceMode mode) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (!b.Rigid) return;
    AddForceAtPosition(body, force, FromBullet(b.Rigid->getCenterOfMassPosition()), mode);
}

// Bullet divides by the mass, so the two modes that ignore mass multiply by it first. With mass 2,
// an acceleration of 3 is applied as a force of 6. Forces add up until the next step, while
// impulses change the velocity at once.
void PhysicsWorld::AddForceAtPosition(PhysicsId body, const Vector3& force, const Vector3& point, ForceMode mode) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (!b.Rigid) return;
    btVector3 f = ToBullet(force);
    btVector3 rel = ToBullet(point) - b.Rigid->getCenterOfMassPosition();
    const float mass = b.Settings.Mass;
    switch (mode) {
    case ForceMode::Force: b.Rigid->applyForce(f, rel); break;
    case ForceMode::Acceleration: b.Rigid->applyForce(f * mass, rel); break;
    case ForceMode::Impulse: b.Rigid->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.Rigid->applyImpulse(f * mass, rel); break;
    }
    b.Rigid->activate(true);
}

void PhysicsWorld::AddExplosionForce(PhysicsId body, float force, const Vector3& point, float radius,
                                     float upwardsModifier, ForceMode mode) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (!b.Rigid) return;
    const Vector3 center = FromBullet(b.Rigid->getCenterOfMassPosition());
    // Starts from the centre, which also serves a body without solid colliders. Triggers do not
    // count, as they are not among Children.
    Vector3 nearest = center;
    float best = glm::length(center - point);
    for (PhysicsId id : b.Children) {
        Vector3 p = _impl->ClosestPoint(_impl->Collider(id), point);
        float d = glm::length(p - point);
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    // A radius of zero or less means no limit and no falloff. With radius 10 and the nearest point
    // 2.5 away, falloff is 0.75, so a force of 100 pushes with 75.
    if (radius > 0.0f && best > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - best / radius : 1.0f;
    // The push comes from below the explosion by the upwards modifier.
    const Vector3 origin = point - Vectors::Up * upwardsModifier;
    Vector3 direction = nearest - origin;
    // An explosion inside a collider makes the nearest point equal to the explosion point. The
    // direction then falls back to the centre and at last to straight up, so that a zero vector is
    // not normalized.
    if (glm::dot(direction, direction) < 1e-12f) direction = center - origin;
    if (glm::dot(direction, direction) < 1e-12f) direction = Vectors::Up;
    AddForceAtPosition(body, glm::normalize(direction) * (force * falloff), nearest, mode);
}

// False for a kinematic body, which has no Bullet body that could sleep.
bool PhysicsWorld::IsSleeping(PhysicsId body) const {
    const Impl::BodyRecord& b = _impl->Body(body);
    return b.Rigid && !b.Rigid->isActive();
}

void PhysicsWorld::WakeUp(PhysicsId body) {
    Impl::BodyRecord& b = _impl->Body(body);
    if (b.Rigid) b.Rigid->activate(true);
}

PhysicsId PhysicsWorld::CreateCollider(const ColliderSettings& settings) {
    PhysicsId id = _impl->NextId++;
    Impl::ColliderRecord& c = _impl->Colliders[id];
    c.Id = id;
    c.Settings = settings;
    if (!ValidLayer(c.Settings.Layer)) {
        Log::Warning("[Physics] collider layer " + std::to_string(c.Settings.Layer) + " out of range; layer 0 is used");
        // The layer is used as a matrix index and a shift count, so it must be in range before the
        // collider is built.
        c.Settings.Layer = 0;
    }
    // Attached before the owner is looked up, as a missing body is cleared here. The collider must
    // also be in the body's list before the raise to become part of the compound.
    _impl->Attach(c);
    Impl::BodyRecord* owner = _impl->DropOwner(c);
    _impl->BuildCollider(c);
    if (owner) _impl->RaiseDynamic(*owner);
    return id;
}

void PhysicsWorld::UpdateCollider(PhysicsId collider, const ColliderSettings& settings) {
    Impl::ColliderRecord& c = _impl->Collider(collider);
    // Looked up under the old settings, because the assignment below forgets which body the
    // collider was a part of.
    Impl::BodyRecord* oldOwner = _impl->DropOwner(c);
    _impl->Detach(c);
    c.Settings = settings;
    if (!ValidLayer(c.Settings.Layer)) c.Settings.Layer = 0;
    _impl->Attach(c);
    // When the body stays the same, it is already dropped and is returned again. Both raises below
    // then name the same body, and the second finds it up and does nothing.
    Impl::BodyRecord* newOwner = _impl->DropOwner(c);
    _impl->BuildCollider(c);
    if (oldOwner) _impl->RaiseDynamic(*oldOwner);
    if (newOwner) _impl->RaiseDynamic(*newOwner);
}

void PhysicsWorld::DestroyCollider(PhysicsId collider) {
    auto it = _impl->Colliders.find(collider);
    if (it == _impl->Colliders.end()) return;
    Impl::ColliderRecord& c = *it->second;
    // The shape dies with the record, so the compound that points at it goes first. The record
    // must also leave the body's lists before it is erased.
    Impl::BodyRecord* owner = _impl->DropOwner(c);
    _impl->RemoveProxy(c);
    _impl->Detach(c);
    _impl->Colliders.erase(it);
    if (owner) _impl->RaiseDynamic(*owner);
}

bool PhysicsWorld::HasCollider(PhysicsId collider) const { return _impl->Colliders.contains(collider); }

// The reference is into the record, so it shows later changes and must not be kept past the
// collider's destruction.
const PhysicsWorld::ColliderSettings& PhysicsWorld::GetColliderSettings(PhysicsId collider) const {
    return _impl->Collider(collider).Settings;
}

void PhysicsWorld::SetColliderPose(PhysicsId collider, const Pose& pose) {
    Impl::ColliderRecord& c = _impl->Collider(collider);
    // Skipping an unchanged pose matters for static colliders: placing a proxy wakes it for good.
    if (c.Settings.Pose == pose) return;
    c.Settings.Pose = pose;
    if (_impl->IsChildOfDynamic(c)) {
        Impl::BodyRecord& b = _impl->Body(c.Settings.Body);
        auto at = std::find(b.Children.begin(), b.Children.end(), collider);
        // A collider without a shape is not among the children, so there may be nothing to move.
        // Otherwise the child is shifted in place, without a rebuild of the body.
        if (at != b.Children.end() && b.Compound) {
            b.Compound->updateChildTransform(static_cast<int>(at - b.Children.begin()), _impl->ShapeTransform(c, pose));
            _impl->World.updateSingleAabb(b.Rigid.get());
        }
        return;
    }
    _impl->PlaceProxy(c);
}

Pose PhysicsWorld::GetColliderWorldPose(PhysicsId collider) const {
    return _impl->ColliderWorldPose(_impl->Collider(collider));
}

Bounds PhysicsWorld::GetColliderBounds(PhysicsId collider) const {
    const Impl::ColliderRecord& c = _impl->Collider(collider);
    Pose pose = _impl->ColliderWorldPose(c);
    Bounds bounds;
    // Without a shape the result is centred on the collider's pose and keeps the default extents.
    if (!c.Shape.Shape) {
        bounds.Center = pose.Position;
        return bounds;
    }
    btVector3 lo, hi;
    c.Shape.Shape->getAabb(_impl->ShapeTransform(c, pose), lo, hi);
    bounds.SetMinMax(FromBullet(lo), FromBullet(hi));
    return bounds;
}

Vector3 PhysicsWorld::ClosestPoint(PhysicsId collider, const Vector3& point) const {
    return _impl->ClosestPoint(_impl->Collider(collider), point);
}

void PhysicsWorld::Step(float deltaTime) {
    // Written this way round so that NaN is refused along with zero and negative times. The
    // contact lists of the last step then stay as they were.
    if (!(deltaTime > 0.0f)) return;
    for (Impl::BodyRecord* b : _impl->Dynamics) {
        // Taken before Bullet steps, because the solver changes it; CollectContacts reads it
        // afterwards.
        b->PreStepVelocity = FromBullet(b->Rigid->getLinearVelocity());
        // Triggers riding a dynamic body follow it.
        const Pose pose = _impl->BodyPose(*b);
        // Solid children have no proxy, so what is placed here is the triggers. They are tested at
        // the pose the body has at the start of the step.
        for (Impl::ColliderRecord* c : b->ColliderRecords)
            if (c->Proxy) _impl->PlaceProxyAt(*c, pose * c->Settings.Pose);
    }
    // Trigger contacts are found afresh every step: a kept point of an earlier step may still
    // read as touching after the shapes parted. Solid contacts keep theirs for the solver.
    for (int m = 0; m < _impl->Dispatch.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = _impl->Dispatch.getManifoldByIndexInternal(m);
        if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse())
            manifold->clearManifold();
    }
    // With zero substeps allowed, Bullet makes a single step of exactly deltaTime and carries no
    // remainder over to the next call.
    _impl->World.stepSimulation(deltaTime, 0, deltaTime);
    _impl->KeepFixedTreeBalanced();
    for (Impl::BodyRecord* b : _impl->Dynamics) b->Settings.Pose = FromBullet(b->Rigid->getWorldTransform());
    _impl->CollectContacts();
}

// Both lists are reused buffers, overwritten by the next Step; copy what has to last longer.
const std::vector<ColliderPair>& PhysicsWorld::TriggerPairs() const { return _impl->Triggers; }
const std::vector<PhysicsWorld::SolidContact>& PhysicsWorld::SolidContacts() const { return _impl->Solids; }

std::vector<PhysicsId> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, uint32_t layerMask, bool hitTriggers) const {
    // Negative extents are taken as positive, and flat ones get a small thickness so that the box
    // stays valid.
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBullet(half));
    // The margin lies inside the extents and must be smaller than the thinnest side. Half extents
    // (1, 0.02, 1) give a margin of 0.01 instead of 0.04.
    box.setMargin(std::min({0.04f, half.x * 0.5f, half.y * 0.5f, half.z * 0.5f}));
    return _impl->Query(box, btTransform(ToBullet(rotation), ToBullet(center)), layerMask, hitTriggers);
}

std::vector<PhysicsId> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) const {
    // The sign of the radius is ignored, and a radius of zero becomes a tiny sphere that works as
    // a point test.
    btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    return _impl->Query(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask, hitTriggers);
}

size_t PhysicsWorld::BodyCount() const { return _impl->Bodies.size(); }
size_t PhysicsWorld::ColliderCount() const { return _impl->Colliders.size(); }

} // namespace Engine

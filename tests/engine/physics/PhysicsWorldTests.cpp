/*
 * Drives a PhysicsWorld directly, with no scene objects, and checks contact pairs, overlap
 * queries, explosion forces, mesh colliders and what becomes of a collider when its body goes.
 * Small builder functions fill settings structs, CreateBody and CreateCollider turn those into
 * ids, and the assertions read the world back through the ids. No world is shared between tests.
 * Pairs and contacts are read after a Step, whereas overlap queries, explosion velocities and
 * collider poses are also read with no step run.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;

// `size` is the full edge length, not the half extent: size 1 at x = 2 spans 1.5 to 2.5. With no
// body set the collider is static and `position` is in world space.
PhysicsWorld::ColliderSettings Box(Vector3 position, Vector3 size, bool trigger = false, int layer = 0) {
    PhysicsWorld::ColliderSettings s;
    s.Shape.Kind = ShapeKind::Box;
    s.Shape.Size = size;
    s.IsTrigger = trigger;
    s.Layer = layer;
    s.Pose.Position = position;
    return s;
}

PhysicsWorld::ColliderSettings Sphere(Vector3 position, float radius, bool trigger = false, int layer = 0) {
    PhysicsWorld::ColliderSettings s;
    s.Shape.Kind = ShapeKind::Sphere;
    s.Shape.Radius = radius;
    s.IsTrigger = trigger;
    s.Layer = layer;
    s.Pose.Position = position;
    return s;
}

// Attaches the collider to a body and resets its pose, because a collider on a body is placed
// relative to that body. A position given to Box or Sphere is lost here, so an offset has to be
// set after this call.
PhysicsWorld::ColliderSettings OnBody(PhysicsWorld::ColliderSettings s, PhysicsId body) {
    s.Body = body;
    s.Pose = {};
    return s;
}

PhysicsWorld::BodySettings BodyAt(Vector3 position, BodyKind kind) {
    PhysicsWorld::BodySettings b;
    b.Kind = kind;
    b.Pose.Position = position;
    return b;
}

// A flat road strip on y = 0: `segments` quads along z, as the road mesh generator makes them.
std::shared_ptr<Mesh> RoadMesh(float halfWidth, float length, int segments) {
    // `segments` must be at least 1, since z is divided by it. RoadMesh(4, 40, 20) gives 21 rows
    // of two vertices, from z = -20 to 20 in steps of 2, and 40 triangles.
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "road";
    for (int i = 0; i <= segments; ++i) {
        float z = -length / 2 + length * static_cast<float>(i) / static_cast<float>(segments);
        mesh->Vertices.push_back({-halfWidth, 0, z});
        mesh->Vertices.push_back({halfWidth, 0, z});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Vertices alternate left and right, so a and b are the ends of one row and c and d those
        // of the next. Both triangles wind so that the cross product of their edges points to +y,
        // the side the bricks land on.
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh->Indices.insert(mesh->Indices.end(), {a, c, b, b, c, d});
    }
    return mesh;
}

} // namespace

// A kinematic capsule trigger slides along x through a row of boxes and spheres; the contact
// tracker turns the world's pairs into enters and exits in the order they happen.
TEST(PhysicsWorld, KinematicCapsuleThroughBoxesAndSpheres) {
    PhysicsWorld world;
    std::vector<PhysicsId> targets = {
        world.CreateCollider(Box({2, 0, 0}, {1, 1, 1}, true)),
        world.CreateCollider(Sphere({4, 0, 0}, 0.5f, true)),
        world.CreateCollider(Box({5.5f, 0, 0}, {1, 2, 1}, false)), // solid: triggers meet solids too
        world.CreateCollider(Sphere({8, 0, 0}, 0.5f, false)),
    };
    PhysicsId body = world.CreateBody(BodyAt({0, 0, 0}, BodyKind::Kinematic));
    PhysicsWorld::ColliderSettings capsule;
    capsule.Shape.Kind = ShapeKind::Capsule;
    capsule.Shape.Radius = 0.25f;
    capsule.Shape.Height = 1.5f;
    capsule.IsTrigger = true;
    capsule.Body = body;
    PhysicsId hero = world.CreateCollider(capsule);

    ContactTracker tracker;
    std::vector<std::string> events;
    auto name = [&](PhysicsId id) { return std::to_string(std::find(targets.begin(), targets.end(), id) - targets.begin()); };
    for (int i = 0; i <= 100; ++i) {
        // The pose is computed from i rather than added up, so rounding errors cannot build up and
        // shift a crossing by a step. At i = 12 the capsule reaches 1.45, short of box 0 at 1.5;
        // at 13 it reaches 1.55.
        world.SetBodyPose(body, {{0.1f * static_cast<float>(i), 0, 0}});
        world.Step(Step);
        const auto& changes = tracker.Update(world.TriggerPairs());
        // Exits are logged before enters, which fixes the order of the two events at step 48. The
        // capsule may be either side of a pair, so the other id is picked.
        for (auto& p : changes.Exited) events.push_back("exit " + name(p.A == hero ? p.B : p.A) + " at " + std::to_string(i));
        for (auto& p : changes.Entered) events.push_back("enter " + name(p.A == hero ? p.B : p.A) + " at " + std::to_string(i));
    }
    // Box 0 spans 1.5..2.5, sphere 1 3.5..4.5, box 2 5..6, sphere 3 7.5..8.5; the capsule reaches
    // 0.25 to each side. At step 48 it leaves the sphere and enters box 2: the exit comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"enter 0 at 13", "exit 0 at 28", "enter 1 at 33", "exit 1 at 48",
                                                "enter 2 at 48", "exit 2 at 63", "enter 3 at 73", "exit 3 at 88"}));
}

// Which pairs the world considers at all: a trigger needs a body on one side, a solid contact a
// dynamic body; the layer matrix filters both.
TEST(PhysicsWorld, PairRulesAndLayerMatrix) {
    struct Case {
        const char* Name;
        bool MovingIsTrigger;
        BodyKind MovingKind;
        bool StaticIsTrigger;
        bool IgnoreLayers;
        bool ExpectTrigger;
        bool ExpectSolid;
    };
    const Case cases[] = {
        {"kinematic trigger, static trigger", true, BodyKind::Kinematic, true, false, true, false},
        {"kinematic solid, static trigger", false, BodyKind::Kinematic, true, false, true, false},
        {"kinematic solid, static solid", false, BodyKind::Kinematic, false, false, false, false},
        {"dynamic solid, static solid", false, BodyKind::Dynamic, false, false, false, true},
        {"dynamic trigger, static solid", true, BodyKind::Dynamic, false, false, true, false},
        {"layers ignored", true, BodyKind::Kinematic, true, true, false, false},
        {"layers ignored, dynamic", false, BodyKind::Dynamic, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        world.SetGravity({0, 0, 0});
        if (c.IgnoreLayers) world.IgnoreLayerCollision(8, 9);
        world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, c.StaticIsTrigger, 9));
        // The moving box spans x 0.35 to 0.85 and the static one ends at 0.5, so they overlap by
        // 0.15 in every case. An empty result therefore comes from the pair rules or the layers,
        // not from a miss.
        PhysicsId body = world.CreateBody(BodyAt({0.6f, 0, 0}, c.MovingKind));
        world.CreateCollider(OnBody(Box({}, {0.5f, 0.5f, 0.5f}, c.MovingIsTrigger, 8), body));
        world.Step(Step);
        EXPECT_EQ(world.TriggerPairs().size(), c.ExpectTrigger ? 1u : 0u);
        EXPECT_EQ(world.SolidContacts().size(), c.ExpectSolid ? 1u : 0u);
    }
}

TEST(PhysicsWorld, StaticTriggersNeverMeetEachOther) {
    PhysicsWorld world;
    world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, true));
    world.CreateCollider(Box({0.2f, 0, 0}, {1, 1, 1}, true));
    world.CreateCollider(Box({0.4f, 0, 0}, {1, 1, 1}, false));
    world.Step(Step);
    EXPECT_TRUE(world.TriggerPairs().empty());
}

TEST(PhysicsWorld, LayerMatrixChangeTakesEffectOnTouchingPairs) {
    PhysicsWorld world;
    world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, true, 3));
    PhysicsId body = world.CreateBody(BodyAt({0, 0, 0}, BodyKind::Kinematic));
    world.CreateCollider(OnBody(Sphere({}, 0.5f, true, 4), body));
    world.Step(Step);
    EXPECT_EQ(world.TriggerPairs().size(), 1u);
    // The layers are set as (4, 3) and read back as (3, 4), so the matrix has to be symmetric.
    // Nothing moves between the steps: the pair vanishes and returns through the matrix alone.
    world.IgnoreLayerCollision(4, 3);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(3, 4));
    world.Step(Step);
    EXPECT_TRUE(world.TriggerPairs().empty());
    world.IgnoreLayerCollision(3, 4, false);
    world.Step(Step);
    EXPECT_EQ(world.TriggerPairs().size(), 1u);
}

TEST(PhysicsWorld, OverlapBoxFiltersByMaskAndTriggersAndFindsCompoundParts) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    PhysicsId good = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, false, 8));
    PhysicsId bad = world.CreateCollider(Box({0.5f, 0, 0}, {1, 1, 1}, false, 9));
    PhysicsId trigger = world.CreateCollider(Sphere({-0.5f, 0, 0}, 0.5f, true, 8));
    world.CreateCollider(Box({5, 0, 0}, {1, 1, 1}, false, 8)); // far away
    // A dynamic body of two solid parts on different layers: the query names the part it touches.
    PhysicsId body = world.CreateBody(BodyAt({0, 3, 0}, BodyKind::Dynamic));
    auto upper = OnBody(Box({}, {1, 1, 1}, false, 9), body);
    upper.Pose.Position = {0, 1, 0};
    PhysicsId partLow = world.CreateCollider(OnBody(Box({}, {1, 1, 1}, false, 8), body));
    PhysicsId partHigh = world.CreateCollider(upper);

    const Quaternion id = IdentityRotation();
    const uint32_t goodMask = 1u << 8;
    // Results are compared as ordered lists, here in creation order. The second argument holds
    // half extents, so this box covers x from -1 to 1.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1, 0.5f, 0.5f}, id), (std::vector<PhysicsId>{good, bad, trigger}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1, 0.5f, 0.5f}, id, goodMask), (std::vector<PhysicsId>{good, trigger}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1, 0.5f, 0.5f}, id, goodMask, false), (std::vector<PhysicsId>{good}));
    EXPECT_EQ(world.OverlapBox({0, 3, 0}, {0.2f, 0.2f, 0.2f}, id), (std::vector<PhysicsId>{partLow}));
    EXPECT_EQ(world.OverlapBox({0, 4, 0}, {0.2f, 0.2f, 0.2f}, id), (std::vector<PhysicsId>{partHigh}));
    EXPECT_TRUE(world.OverlapBox({0, 4, 0}, {0.2f, 0.2f, 0.2f}, id, goodMask).empty());
    // A thin box turned 45 degrees about y reaches (1.2, 0, 1.2) only when turned.
    world.CreateCollider(Box({1.6f, 0, 1.6f}, {0.2f, 0.2f, 0.2f}, false, 10));
    const uint32_t far = 1u << 10;
    EXPECT_TRUE(world.OverlapBox({0, 0, 0}, {2.3f, 0.1f, 0.1f}, id, far).empty());
    // The near corner of the target is at (1.5, 0, 1.5), about 2.12 from the origin and so within
    // the half extent of 2.3. Turning by -45 degrees about y swings +x towards +z.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {2.3f, 0.1f, 0.1f}, glm::angleAxis(glm::radians(-45.0f), Vectors::Up), far).size(), 1u);
    EXPECT_EQ(world.OverlapSphere({5, 0, 0.9f}, 0.5f).size(), 1u);
}

TEST(PhysicsWorld, ExplosionFallsOffWithDistanceAndLiftsWithTheModifier) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto bodyAt = [&](Vector3 p) {
        PhysicsId b = world.CreateBody(BodyAt(p, BodyKind::Dynamic));
        // The falloff is measured to the surface of this sphere. Measured to the body's centre,
        // the near body would get 8 x (1 - 1.5/2) = 2 instead of 4.
        world.CreateCollider(OnBody(Sphere({}, 0.5f), b));
        return b;
    };
    PhysicsId near = bodyAt({1.5f, 0, 0});  // surface 1 from the centre
    PhysicsId far = bodyAt({4.0f, 0, 0});   // surface 3.5 away: outside radius 2
    PhysicsId kinematic = world.CreateBody(BodyAt({0, 1.5f, 0}, BodyKind::Kinematic));
    world.AddExplosionForce(near, 8, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    world.AddExplosionForce(far, 8, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    world.AddExplosionForce(kinematic, 8, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    EXPECT_NEAR(world.GetVelocity(near).x, 4.0f, 1e-4f); // 8 x (1 - 1/2) on a mass of 1
    EXPECT_NEAR(world.GetVelocity(near).y, 0.0f, 1e-5f);
    EXPECT_EQ(world.GetVelocity(far), Vector3(0.0f));
    EXPECT_EQ(world.GetVelocity(kinematic), Vector3(0.0f));

    PhysicsId lifted = bodyAt({0, 0, 3.5f});
    world.AddExplosionForce(lifted, 1, {0, 0, 0}, 0, 3, ForceMode::VelocityChange); // radius 0: full force
    // The push runs along (0, 3, 3), from (0, -3, 0) to (0, 0, 3), which normalised is about 0.707
    // in both y and z.
    Vector3 v = world.GetVelocity(lifted);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, v.z, 1e-4f); // pushed from 3 below the centre towards the nearest point (0, 0, 3)
}

namespace {

// A wall of 12 bricks stands on a road mesh; it bursts like a brick wall does: every brick turns
// dynamic with gravity and gets the explosion impulse, then the world runs 8 seconds.
std::vector<Pose> BurstWall() {
    PhysicsWorld world;
    PhysicsWorld::ColliderSettings road;
    road.Shape.Kind = ShapeKind::Mesh;
    road.Shape.MeshData = RoadMesh(4, 40, 20);
    world.CreateCollider(road);
    std::vector<PhysicsId> bricks;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // Centres are 0.5 apart sideways and 0.25 upwards for bricks of 0.48 by 0.24, so
            // neighbours start with gaps of 0.02 and 0.01, and the lowest row 0.005 above the
            // road. Touching bricks would add contact forces to the explosion.
            Vector3 p{-0.75f + 0.5f * static_cast<float>(column), 0.125f + 0.25f * static_cast<float>(row), 0};
            PhysicsId b = world.CreateBody(BodyAt(p, BodyKind::Kinematic));
            world.CreateCollider(OnBody(Box({}, {0.48f, 0.24f, 0.24f}), b));
            bricks.push_back(b);
        }
    world.Step(Step);
    const Vector3 wall{0, 0, 0};
    for (PhysicsId b : bricks) {
        // A kinematic body gets no velocity from an explosion, so the switch to dynamic has to
        // come first. The farthest brick centres are about 1.53 from the explosion, inside its
        // radius of 2, so the whole wall is pushed.
        world.SetBodyKind(b, BodyKind::Dynamic);
        world.SetBodyGravity(b, true);
        world.AddExplosionForce(b, 8, wall + Vectors::Up + Vectors::Back, 2, 0.1f, ForceMode::Impulse);
    }
    for (int i = 0; i < 480; ++i) world.Step(Step);
    std::vector<Pose> out;
    for (PhysicsId b : bricks) {
        EXPECT_LT(glm::length(world.GetVelocity(b)), 0.05f);
        out.push_back(world.GetBodyPose(b));
    }
    return out;
}

} // namespace

TEST(PhysicsWorld, BurstBricksComeToRestOnTheRoadTheSameWayEveryRun) {
    const std::vector<Pose> first = BurstWall();
    int thrown = 0;
    for (const Pose& p : first) {
        // A brick lying flat has its centre at 0.12, half its height, so 0.1 leaves a little room
        // for sinking in.
        EXPECT_GT(p.Position.y, 0.1f);   // on the road, not through it
        EXPECT_LT(p.Position.y, 0.8f);   // lying, not floating
        EXPECT_LT(std::abs(p.Position.x), 4.0f);
        if (p.Position.z > 0.5f) ++thrown; // pushed forward, away from the explosion behind the wall
    }
    EXPECT_GE(thrown, 6);
    const std::vector<Pose> second = BurstWall();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The comparison has no tolerance: the same calls on a fresh world must give the same
        // floats.
        EXPECT_EQ(first[i].Position, second[i].Position) << "brick " << i;
        EXPECT_EQ(first[i].Rotation, second[i].Rotation) << "brick " << i;
    }
}

TEST(PhysicsWorld, MeshColliderWithoutTrianglesIsIgnoredWithAWarning) {
    LogCapture log;
    PhysicsWorld world;
    PhysicsWorld::ColliderSettings s;
    s.Shape.Kind = ShapeKind::Mesh;
    auto mesh = std::make_shared<Mesh>();
    mesh->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->Indices = {0, 1, 7}; // damaged: the only face points past the vertices
    s.Shape.MeshData = mesh;
    PhysicsId id = world.CreateCollider(s);
    EXPECT_TRUE(log.Contains(LogType::Warning, "has no triangles"));
    // The query box encloses all three vertices, so finding nothing means the collider has no
    // shape, not that the box missed it.
    EXPECT_TRUE(world.OverlapBox({0.2f, 0, 0.2f}, {1, 1, 1}, IdentityRotation()).empty());
    // The convex form needs only the vertices.
    s.Shape.Convex = true;
    // The id from the failed mesh stays usable, and the update gives that same collider its shape.
    world.UpdateCollider(id, s);
    EXPECT_EQ(world.OverlapBox({0.2f, 0, 0.2f}, {1, 1, 1}, IdentityRotation()), (std::vector<PhysicsId>{id}));
}

TEST(PhysicsWorld, DestroyedBodyLeavesItsCollidersStaticWhereTheyWere) {
    PhysicsWorld world;
    PhysicsId body = world.CreateBody(BodyAt({3, 0, 0}, BodyKind::Kinematic));
    auto part = OnBody(Box({}, {1, 1, 1}), body);
    part.Pose.Position = {0, 2, 0};
    PhysicsId c = world.CreateCollider(part);
    world.DestroyBody(body);
    EXPECT_FALSE(world.HasBody(body));
    EXPECT_EQ(world.GetColliderSettings(c).Body, NoPhysicsId);
    // The local offset is folded into the last body pose: (3, 0, 0) + (0, 2, 0).
    EXPECT_EQ(world.GetColliderWorldPose(c).Position, Vector3(3, 2, 0));
}

/*
 * Checks Rigidbody through whole frames of a Runtime, with game objects, transforms and colliders
 * in place of raw physics ids. Values pass both ways: a kinematic body takes its position from the
 * transform, while a dynamic one is simulated and writes its result back. Each scenario creates
 * its Runtime before any game object. A frame advances the simulation by 1/60 second, which the
 * expected distances rely on.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Builds rows of two vertices, left then right, centred on z = 0, and joins neighbouring rows with
// two triangles. `segments` is a divisor and must be at least 1.
std::shared_ptr<Mesh> RoadStrip(float halfWidth, float length, int segments) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= segments; ++i) {
        float z = -length / 2 + length * static_cast<float>(i) / static_cast<float>(segments);
        mesh->Vertices.push_back({-halfWidth, 0, z});
        mesh->Vertices.push_back({halfWidth, 0, z});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        uint32_t a = 2 * i;
        mesh->Indices.insert(mesh->Indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

// The three lists run in parallel: index i is the same brick in each. Start is filled while the
// wall is built, the other two once the bricks have settled.
struct BrickRun {
    std::vector<Vector3> Positions;
    std::vector<Quaternion> Rotations;
    std::vector<Vector3> Start;
};

// A brick wall on the road bursts as it does when its count runs out: every brick becomes
// physical (not kinematic, gravity on) and takes the explosion impulse of force 8 at the wall
// position + up + back, radius 2, upwards modifier 0.1.
BrickRun BurstWall() {
    Runtime runtime;
    GameObject* road = GameObject::Create("road");
    road->AddComponent<MeshCollider>()->SetSharedMesh(RoadStrip(4, 40, 20));
    GameObject* wall = GameObject::Create("wall");
    wall->GetTransform().SetPosition({0, 0, 5});
    std::vector<Rigidbody*> bricks;
    BrickRun run;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            GameObject* brick = GameObject::Create("brick", &wall->GetTransform());
            // The position is relative to the wall, so the bricks stand at world z = 5. Start
            // records the world position, which the later comparisons need.
            brick->GetTransform().SetLocalPosition({-0.75f + 0.5f * static_cast<float>(column), 0.125f + 0.25f * static_cast<float>(row), 0});
            brick->GetTransform().SetLocalScale({0.48f, 0.24f, 0.24f});
            auto* body = brick->AddComponent<Rigidbody>();
            body->SetKinematic(true);
            body->SetUseGravity(false);
            brick->AddComponent<BoxCollider>();
            bricks.push_back(body);
            run.Start.push_back(brick->GetTransform().Position());
        }
    runtime.RunFrames(10);
    for (size_t i = 0; i < bricks.size(); ++i) EXPECT_EQ(bricks[i]->Position(), run.Start[i]); // standing
    // With the wall at (0, 0, 5) this is (0, 1, 4), above and behind the bricks.
    const Vector3 origin = wall->GetTransform().Position() + Vectors::Up + Vectors::Back;
    for (Rigidbody* b : bricks) {
        // The body has to stop being kinematic before the impulse, or the explosion would not move
        // it.
        b->SetKinematic(false);
        b->SetUseGravity(true);
        b->AddExplosionForce(8, origin, 2, 0.1f, ForceMode::Impulse);
    }
    // 600 frames are 10 seconds, time for the bricks to fall and come to rest before their speed
    // is checked.
    runtime.RunFrames(600);
    for (Rigidbody* b : bricks) {
        EXPECT_LT(glm::length(b->Velocity()), 0.05f);
        run.Positions.push_back(b->GetTransform().Position());
        run.Rotations.push_back(b->GetTransform().Rotation());
    }
    return run;
}

} // namespace

TEST(Rigidbody, ExplosionThrowsBricksThatComeToRestOnTheRoadTheSameWayTwice) {
    const BrickRun first = BurstWall();
    int thrown = 0;
    for (size_t i = 0; i < first.Positions.size(); ++i) {
        const Vector3& p = first.Positions[i];
        EXPECT_GT(p.y, 0.1f) << "brick " << i << " fell through the road";
        EXPECT_LT(p.y, 0.8f) << "brick " << i << " is not lying on the road";
        // Distance from the brick's own start counts here, in whatever direction it flew.
        if (glm::length(p - first.Start[i]) > 0.5f) ++thrown;
    }
    EXPECT_GE(thrown, 6);
    const BrickRun second = BurstWall();
    EXPECT_EQ(first.Positions, second.Positions);
    EXPECT_EQ(first.Rotations, second.Rotations);
}

TEST(Rigidbody, KinematicFollowsItsTransformAndDynamicWritesIt) {
    Runtime runtime;
    GameObject* k = GameObject::Create("kinematic");
    auto* kb = k->AddComponent<Rigidbody>();
    kb->SetKinematic(true);
    k->AddComponent<SphereCollider>();
    k->GetTransform().SetPosition({1, 2, 3});
    runtime.RunFrame();
    EXPECT_EQ(kb->Position(), Vector3(1, 2, 3));
    kb->SetPosition({4, 0, 0}); // the body and its transform move at once
    EXPECT_EQ(k->GetTransform().Position(), Vector3(4, 0, 0));

    GameObject* d = GameObject::Create("dynamic");
    d->GetTransform().SetPosition({0, 10, 0});
    auto* db = d->AddComponent<Rigidbody>();
    db->SetUseGravity(false);
    db->SetVelocity({0, 0, 6});
    runtime.RunFrames(30);
    // 30 frames at speed 6 cover 6 x 30/60 = 3.
    EXPECT_NEAR(d->GetTransform().Position().z, 3.0f, 1e-3f);
    d->GetTransform().SetPosition({0, 10, 0}); // moved by hand: the body is teleported
    runtime.RunFrame();
    // One frame from z = 0 adds 6/60 = 0.1, so the velocity survives the teleport. Had the body
    // kept its old place, z would be about 3.1.
    EXPECT_NEAR(db->Position().z, 0.1f, 1e-3f);
}

TEST(Rigidbody, ValuesSetWhileInactiveApplyWhenActivated) {
    Runtime runtime;
    GameObject* go = GameObject::Create("bullet");
    // Switched off before the Rigidbody is added, so its setters run on a body that has not yet
    // been active.
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 60});
    runtime.RunFrame();
    EXPECT_EQ(go->GetTransform().Position(), Vector3(0.0f));
    go->SetActive(true);
    runtime.RunFrame();
    // One active frame at speed 60 moves it by 1; the inactive frame is not made up for, which
    // would give 2.
    EXPECT_NEAR(go->GetTransform().Position().z, 1.0f, 1e-4f);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 60));
}

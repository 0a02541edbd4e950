// A physics step allocates nothing in steady state: triggers entering, staying and leaving
// (bullets through gates) and a resting solid contact, callbacks included; nor do pooled objects
// whose bodies and colliders are switched off and on again.
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/IdTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

struct Counts {
    long Enters = 0, Stays = 0, Exits = 0, Hits = 0, Points = 0;
};
Counts g_counts;

class Tally : public Behaviour<Tally> {
public:
    void OnTriggerEnter(Collider&) override { ++g_counts.Enters; }
    void OnTriggerStay(Collider&) override { ++g_counts.Stays; }
    void OnTriggerExit(Collider&) override { ++g_counts.Exits; }
    void OnCollisionStay(const Collision& c) override {
        ++g_counts.Hits;
        g_counts.Points += c.ContactCount();
    }
};

} // namespace

TEST(SteadyStateAllocation, PhysicsStepAllocatesNothing) {
    Runtime runtime;
    Physics::SetAutoSimulation(false);
    for (int i = 0; i < 20; ++i) {
        GameObject* gate = GameObject::Create("gate");
        gate->GetTransform().SetPosition({static_cast<float>(i % 4) * 3.0f, 0.5f, static_cast<float>(i / 4) * 3.0f});
        gate->AddComponent<BoxCollider>()->SetTrigger(true);
        gate->AddComponent<Tally>();
    }
    std::vector<Transform*> bullets;
    for (int i = 0; i < 20; ++i) {
        GameObject* bullet = GameObject::Create("bullet");
        bullet->AddComponent<Rigidbody>()->SetKinematic(true);
        bullet->AddComponent<SphereCollider>()->SetTrigger(true);
        bullets.push_back(&bullet->GetTransform());
    }
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
    ground->GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
    ground->AddComponent<BoxCollider>();
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform().SetPosition({0.0f, -9.0f, 0.0f});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Tally>();

    // The bullets run down their lanes through the gates and wrap around.
    auto step = [&](int n) {
        for (size_t i = 0; i < bullets.size(); ++i) {
            const float z = std::fmod(static_cast<float>(i) * 0.7f + 0.35f * static_cast<float>(n), 15.0f);
            bullets[i]->SetPosition({static_cast<float>(i % 4) * 3.0f + 0.2f, 0.5f, z});
        }
        Physics::Simulate(1.0f / 60.0f);
    };
    int n = 0;
    for (; n < 240; ++n) step(n); // every pair has met, every buffer has grown, the ball rests

    g_counts = {};
    Support::AllocationScope scope;
    for (; n < 840; ++n) step(n);
    EXPECT_EQ(static_cast<long>(scope.Allocations()), 0);
    EXPECT_GT(g_counts.Enters, 0);
    EXPECT_GT(g_counts.Stays, 0);
    EXPECT_GT(g_counts.Exits, 0);
    EXPECT_GT(g_counts.Hits, 0);
    EXPECT_GT(g_counts.Points, 0);
}

TEST(SteadyStateAllocation, PooledBodiesAndCollidersSwitchedOffAndOnAllocateNothingOnceWarm) {
    if (!IdTableDetail::KeepsSpares) GTEST_SKIP() << "sanitizer builds give physics records straight back";
    Runtime runtime;
    Physics::SetAutoSimulation(false);
    GameObject* gate = GameObject::Create("gate");
    gate->AddComponent<BoxCollider>()->SetTrigger(true);
    gate->AddComponent<Tally>();
    // Bullets as the pools keep them: a kinematic body with a trigger sphere, and one whose
    // trigger sits on a child (the body finds it above, and the child's collider is reattached).
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 8; ++i) {
        GameObject* bullet = GameObject::Create("bullet");
        bullet->AddComponent<Rigidbody>()->SetKinematic(true);
        if (i % 2 == 0) {
            bullet->AddComponent<SphereCollider>()->SetTrigger(true);
        } else {
            GameObject* shell = GameObject::Create("shell");
            shell->GetTransform().SetParent(&bullet->GetTransform());
            shell->AddComponent<SphereCollider>()->SetTrigger(true);
        }
        bullets.push_back(bullet);
    }
    // Each round takes half the bullets out of the pool (into the gate) and puts the other half back.
    auto round = [&](int n) {
        for (size_t i = 0; i < bullets.size(); ++i) {
            const bool flying = (static_cast<int>(i) + n) % 2 == 0;
            bullets[i]->SetActive(flying);
            if (flying) bullets[i]->GetTransform().SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        }
        Physics::Simulate(1.0f / 60.0f);
    };
    int n = 0;
    for (; n < 60; ++n) round(n);

    g_counts = {};
    Support::AllocationScope scope;
    for (; n < 300; ++n) round(n);
    EXPECT_EQ(static_cast<long>(scope.Allocations()), 0);
    EXPECT_GT(g_counts.Enters, 0); // the bullets still meet the gate
    EXPECT_EQ(PhysicsScene::Current().ColliderCount(), 1u + bullets.size() / 2);
    EXPECT_EQ(PhysicsScene::Current().BodyCount(), bullets.size() / 2);
}

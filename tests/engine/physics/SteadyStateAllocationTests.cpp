// A physics step allocates nothing in steady state: triggers entering, staying and leaving
// (bullets through gates) and a resting solid contact, callbacks included.
//
// The counter is a replaced global operator new local to this test program, kept to the few
// lines it needs; a shared allocation counter for tests replaces it when there is one.
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

// Out of line, so the compiler never sees malloc and free meet new and delete inside one function.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    const long before = g_allocations.load();
    for (; n < 840; ++n) step(n);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(g_counts.Enters, 0);
    EXPECT_GT(g_counts.Stays, 0);
    EXPECT_GT(g_counts.Exits, 0);
    EXPECT_GT(g_counts.Hits, 0);
    EXPECT_GT(g_counts.Points, 0);
}

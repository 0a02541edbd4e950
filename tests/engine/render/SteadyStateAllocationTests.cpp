// Effects played again and again allocate nothing once warm: the particle systems walk their
// children in place, the frame and the null backend's copy of it keep the storage of draw items
// that come and go, and the null backend's effect log reuses its storage (keeping the latest
// calls, in order, once it has filled).
#include "engine/app/Runtime.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

class EffectAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names longer than a short string's inline storage, as the game's pooled effects have.
        GameObject* fx = GameObject::Create("PooledExplosionEffect");
        root = fx->AddComponent<ParticleSystem>();
        root->Main.PlayOnAwake = false;
        for (const char* name : {"ExplosionSparksChild", "ExplosionSmokeChild"}) {
            GameObject* child = GameObject::Create(name);
            child->GetTransform().SetParent(&fx->GetTransform());
            child->AddComponent<ParticleSystem>()->Main.PlayOnAwake = false;
        }
        runtime.RunFrame();
    }
    NullRenderBackend& Null() { return *RenderSystem::Current().Null(); }
    // One explosion's life: played with its children, a few frames, stopped and cleared, and a
    // frame without it (its draw item comes and goes with it).
    void Cycle() {
        root->Play();
        root->Emit(3);
        runtime.RunFrames(2);
        root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        root->Clear();
        runtime.RunFrame();
    }

    Runtime runtime;
    ParticleSystem* root = nullptr;
};

} // namespace

TEST_F(EffectAllocationTest, PlayingStoppingAndClearingEffectsAllocatesNothingOnceWarm) {
    // Past the log's capacity, so that it has filled and wrapped at least once.
    const int cycles = static_cast<int>(NullRenderBackend::EffectLogCapacity);
    for (int i = 0; i < cycles; ++i) Cycle();

    Support::AllocationScope scope;
    for (int i = 0; i < cycles; ++i) Cycle();
    EXPECT_EQ(static_cast<long>(scope.Allocations()), 0);
    EXPECT_GT(Null().CountEffects("Play", "ExplosionSmokeChild"), 0u); // the children were reached
}

TEST_F(EffectAllocationTest, AFullLogKeepsTheLatestCallsInOrder) {
    Null().ClearEffects();
    const size_t capacity = NullRenderBackend::EffectLogCapacity;
    for (size_t i = 0; i < capacity + 10; ++i) root->Emit(static_cast<int>(i % 5));
    // Full at `capacity`, it forgot the older half, then took ten more.
    auto effects = Null().Effects();
    ASSERT_EQ(effects.size(), capacity / 2 + 10);
    for (size_t i = 0; i < effects.size(); ++i) {
        const size_t call = capacity / 2 + i;
        EXPECT_EQ(effects[i], (EffectCall{"Emit", "PooledExplosionEffect", std::to_string(call % 5)})) << i;
    }
    Null().ClearEffects();
    EXPECT_TRUE(Null().Effects().empty());
    root->Play(false);
    ASSERT_EQ(Null().Effects().size(), 1u);
    EXPECT_EQ(Null().Effects()[0], (EffectCall{"Play", "PooledExplosionEffect", ""}));
}

/*
 * Checks the particle pools against live effects: a test takes effects, advances the scene's
 * runtime frame by frame, and compares the pool's counts with what is left in the scene. Effects
 * come back by themselves when they stop, so the frames must run before a test looks for returned
 * ones. Pool().Get() makes a further effect when all are in use, while Take() stays within ten and
 * reuses the oldest. The fixture builds a new scene for each test.
 */
#include "game/run/pools/ParticlePool.h"

#include "game/run/pools/ReturnToPool.h"
#include "tests/game/run/pools/PoolsTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

namespace {

class ParticlePoolTest : public ::testing::Test {
protected:
    Tests::PoolsTestScene scene;
};

} // namespace

TEST_F(ParticlePoolTest, EachKindIsItsOwnInstance) {
    EXPECT_EQ(ParticlePool::Instance(), scene.Plain);
    EXPECT_EQ(BloodPool::Instance(), scene.Blood);
    EXPECT_EQ(ExplosionPool::Instance(), scene.Explosions);
    // Destroying one pool's object clears only that pool's instance, at once and without a frame
    // in between.
    Engine::Object::DestroyImmediate(&scene.Blood->GetGameObject());
    EXPECT_EQ(BloodPool::Instance(), nullptr);
    EXPECT_EQ(ExplosionPool::Instance(), scene.Explosions);
    EXPECT_EQ(ParticlePool::Instance(), scene.Plain);
}

TEST_F(ParticlePoolTest, TakenEffectsPlayAndKeepAtMostTenOnceTheyReturnThemselves) {
    std::vector<Engine::ParticleSystem*> effects;
    for (int i = 0; i < 12; ++i) effects.push_back(scene.Explosions->Pool().Get());
    for (Engine::ParticleSystem* effect : effects) {
        EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
        ASSERT_NE(effect->GetComponent<ReturnToPool>(), nullptr);
    }
    scene.Runtime.RunFrame();
    EXPECT_TRUE(effects.front()->IsPlaying());
    EXPECT_GT(effects.front()->ParticleCount(), 0);

    // At 60 frames a second the 0.2 s lifetime is 12 frames; the 10 extra leave room for the stop
    // to be noticed and the effect to return.
    scene.Runtime.RunFrames(static_cast<int>(Tests::PoolsTestScene::EffectLifetime * 60.0f) + 10);
    EXPECT_EQ(scene.Explosions->Pool().CountActive(), 0);
    EXPECT_EQ(scene.Explosions->Pool().CountInactive(), 10);
    scene.Runtime.RunFrame();
    // Twelve were taken but ten stay: the two surplus effects must be gone from the scene as well
    // as from the counts.
    EXPECT_EQ(scene.ChildCount(*scene.Explosions), 10);
}

TEST_F(ParticlePoolTest, TakeBeyondTheMaximumPlaysTheOldestAgainInsteadOfMakingOne) {
    std::vector<Engine::ParticleSystem*> effects;
    for (int i = 0; i < 10; ++i) effects.push_back(scene.Explosions->Take());
    scene.Runtime.RunFrame();
    ASSERT_EQ(scene.Explosions->Pool().CountAll(), 10);
    // Two more while all ten play: the two oldest are cut short and start again.
    Engine::ParticleSystem* eleventh = scene.Explosions->Take();
    Engine::ParticleSystem* twelfth = scene.Explosions->Take();
    EXPECT_EQ(eleventh, effects[0]);
    EXPECT_EQ(twelfth, effects[1]);
    EXPECT_EQ(scene.Explosions->Pool().CountAll(), 10);
    EXPECT_EQ(scene.Explosions->Playing().size(), 10u);
    // A reused effect moves to the back of Playing(), which keeps the list ordered from oldest to
    // newest use.
    EXPECT_EQ(scene.Explosions->Playing().back(), twelfth);
    EXPECT_TRUE(eleventh->GetGameObject().ActiveSelf());
    scene.Runtime.RunFrame();
    EXPECT_TRUE(eleventh->IsPlaying());
    EXPECT_FALSE(eleventh->GetComponent<ReturnToPool>()->IsReleased());
    // Each use still returns once: all ten come back and none is destroyed.
    scene.Runtime.RunFrames(static_cast<int>(Tests::PoolsTestScene::EffectLifetime * 60.0f) + 10);
    EXPECT_EQ(scene.Explosions->Pool().CountActive(), 0);
    EXPECT_EQ(scene.Explosions->Pool().CountInactive(), 10);
    EXPECT_TRUE(scene.Explosions->Playing().empty());
    scene.Runtime.RunFrame();
    EXPECT_EQ(scene.ChildCount(*scene.Explosions), 10);
}

TEST_F(ParticlePoolTest, ATemplateWithoutAParticleSystemIsRefusedAndLeavesNothingBehind) {
    Engine::GameObject* plain = Engine::GameObject::Create("NoEffect");
    plain->SetActive(false);
    // The deleter does nothing because the scene owns the object. The pool is already active here,
    // so it has to pick up the replaced template when it makes its next effect.
    scene.Plain->_template = std::shared_ptr<Engine::GameObject>(plain, [](Engine::GameObject*) {});
    EXPECT_THROW(scene.Plain->Pool().Get(), std::logic_error);
    scene.Runtime.RunFrame();
    EXPECT_EQ(scene.ChildCount(*scene.Plain), 0);
    EXPECT_EQ(scene.Plain->Pool().CountAll(), 0);
}

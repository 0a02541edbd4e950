/*
 * Checks the component that sends a particle effect back to its pool when the effect stops. One
 * test calls the stop handler by hand to repeat it within a single use, the other lets frames run
 * so that the effect stops naturally. Both follow the released flag, which is set on return and
 * cleared again when the pool hands the effect out.
 */
#include "game/run/pools/ReturnToPool.h"

#include "engine/core/Log.h"
#include "tests/game/run/pools/PoolsTestScene.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class ReturnToPoolTest : public ::testing::Test {
protected:
    Tests::PoolsTestScene scene;
};

} // namespace

TEST_F(ReturnToPoolTest, AnEffectThatStopsTwiceInOneUseReturnsOnce) {
    // Created before the effect is taken, so a warning from any later step would be counted.
    Engine::LogCapture log;
    Engine::ParticleSystem* effect = scene.Blood->Pool().Get();
    auto* returner = effect->GetComponent<ReturnToPool>();
    EXPECT_EQ(returner->System(), effect);
    EXPECT_FALSE(returner->IsReleased());
    returner->OnParticleSystemStopped();
    // The second call must find the released flag set and do nothing; otherwise the same effect
    // would be returned to the pool twice.
    returner->OnParticleSystemStopped();
    EXPECT_TRUE(returner->IsReleased());
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.Blood->Pool().CountInactive(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

TEST_F(ReturnToPoolTest, EveryUsePlaysAgainAndReturnsAgain) {
    Engine::ParticleSystem* effect = scene.Blood->Pool().Get();
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        if (use > 0) {
            // With one effect made and returned, the next Get must hand out that same one, not a
            // new copy.
            ASSERT_EQ(scene.Blood->Pool().Get(), effect);
        }
        EXPECT_FALSE(effect->GetComponent<ReturnToPool>()->IsReleased());
        scene.Runtime.RunFrame();
        EXPECT_TRUE(effect->IsPlaying());
        scene.Runtime.RunFrames(static_cast<int>(Tests::PoolsTestScene::EffectLifetime * 60.0f) + 10);
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
        EXPECT_EQ(scene.Blood->Pool().CountInactive(), 1);
    }
    EXPECT_EQ(scene.Blood->Pool().CountAll(), 1);
}

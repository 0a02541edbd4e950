/*
 * Measures in frames how long the damage and boss overlays stay visible. The fixture wires one
 * overlay to two hidden children; a Show call activates a child, and FramesUntilHidden then runs
 * the engine until it is inactive again. At 60 frames a second, 30 frames are the damage flash's
 * half second and 120 the boss warning's two, with two frames of tolerance.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/run/hero/GamePlayOverlay.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* root = Engine::GameObject::Create("Overlay");
        // The root stays inactive until both handles are set, so the overlay does not wake up half
        // wired.
        root->SetActive(false);
        boss = Engine::GameObject::Create("Boss", &root->GetTransform());
        damage = Engine::GameObject::Create("Damage", &root->GetTransform());
        boss->SetActive(false);
        damage->SetActive(false);
        overlay = root->AddComponent<GamePlayOverlay>();
        overlay->bossOverlay = Engine::Handle<Engine::GameObject>(boss);
        overlay->damageOverlay = Engine::Handle<Engine::GameObject>(damage);
        root->SetActive(true);
    }
    // Frames of 1/60 s until the object hides; -1 when it is still shown after `limit` frames.
    int FramesUntilHidden(Engine::GameObject* object, int limit = 600) {
        // Counting starts at 1, so the result includes the frame in which the object went dark.
        for (int i = 1; i <= limit; ++i) {
            runtime.RunFrame();
            if (!object->ActiveSelf()) return i;
        }
        return -1;
    }

    Engine::Runtime runtime;
    Engine::GameObject* boss = nullptr;
    Engine::GameObject* damage = nullptr;
    GamePlayOverlay* overlay = nullptr;
};

} // namespace

TEST_F(OverlayTest, TheLastOverlayAwakeIsTheOne) {
    EXPECT_EQ(GamePlayOverlay::I(), overlay);
    Engine::Object::Destroy(&overlay->GetGameObject());
    // Destruction takes effect with the frame, so the instance is checked after one.
    runtime.RunFrame();
    EXPECT_EQ(GamePlayOverlay::I(), nullptr);
}

TEST_F(OverlayTest, ADamageFlashIsNeitherRestartedNorProlonged) {
    GamePlayOverlay::I()->ShowDamageOverlay();
    EXPECT_TRUE(damage->ActiveSelf());
    runtime.RunFrames(18); // 0.3 s
    GamePlayOverlay::I()->ShowDamageOverlay();
    const int more = FramesUntilHidden(damage);
    // A restarted flash would last 18 + 30 = 48 frames in all.
    EXPECT_NEAR(18 + more, 30, 2); // 0.5 s after the first call
}

TEST_F(OverlayTest, TheBossWarningHidesTwoSecondsAfterTheFirstOfTwoCalls) {
    overlay->ShowBossOverlay();
    runtime.RunFrames(60);
    overlay->ShowBossOverlay();
    const int more = FramesUntilHidden(boss);
    EXPECT_NEAR(60 + more, 120, 2);
}

TEST_F(OverlayTest, OverlaysStayWhileTimeStandsStill) {
    overlay->ShowDamageOverlay();
    overlay->ShowBossOverlay();
    Engine::Time::SetTimeScale(0.0f);
    // 300 frames are five seconds of real frames, longer than either overlay lasts, so only scaled
    // time can keep them up.
    runtime.RunFrames(300);
    EXPECT_TRUE(damage->ActiveSelf());
    EXPECT_TRUE(boss->ActiveSelf());
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(FramesUntilHidden(damage), 30, 2);
    EXPECT_TRUE(boss->ActiveSelf());
    // The wait for the damage flash already used 30 of the warning's 120 frames.
    EXPECT_NEAR(FramesUntilHidden(boss), 90, 2);
}

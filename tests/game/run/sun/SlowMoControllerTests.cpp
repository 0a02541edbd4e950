#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/run/sun/SlowMoController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/sun/SunTestContext.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Engine::Time;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

constexpr float Step = 1.0f / 60.0f;

// The manual clock is the real clock here: every frame lasts 1/60 s of real time, whatever the
// time scale makes of the game time.
class SlowMoControllerTest : public ::testing::Test {
protected:
    SlowMoControllerTest() {
        Time::SetTargetFrameRate(60);
        SlowMoPreset& preset = settings->WallPreset;
        preset.IsPhysicsScaled = true;
        preset.Delay = 0.0f;
        preset.TimeScale = 0.2f;
        preset.FadeInTime = 0.5f;
        preset.IdleTime = 0.5f;
        preset.FadeOutTime = 0.5f;
        brain = Engine::GameObject::Create("Camera")->AddComponent<Engine::CameraBrain>();
        controller = std::make_shared<SlowMoController>(settings, *brain);
        context->Run(controller);
        runtime.RunFrame();
    }
    void RealFrames(int frames) { runtime.RunFrames(frames); }

    Engine::Runtime runtime;
    std::shared_ptr<SlowMoSettings> settings = std::make_shared<SlowMoSettings>();
    SunTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<SunTest::Context>();
    Engine::CameraBrain* brain = nullptr;
    std::shared_ptr<SlowMoController> controller;
};

} // namespace

TEST_F(SlowMoControllerTest, RestartNextAndLoadedPutTimeStepAndCameraBack) {
    for (const auto* event : {&LevelEvents::Restart, &LevelEvents::Next, &LevelEvents::Loaded}) {
        // What the editor's speed keys or a slow motion may leave behind.
        Time::SetTimeScale(0.3f);
        Time::SetFixedDeltaTime(0.05f);
        brain->UpdateMethod = Engine::CameraUpdateMethod::LateUpdate;
        context->DispatchEvent(*event);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Step);
        EXPECT_EQ(brain->UpdateMethod, Engine::CameraUpdateMethod::FixedUpdate);
    }
}

TEST_F(SlowMoControllerTest, TheWallPresetFadesInHoldsAndFadesOutOnRealTime) {
    context->DispatchEvent(GameEvents::LastWallBroken);
    // No delay: the fade-in starts in the frame of the event, and the camera blends per frame.
    EXPECT_LT(Time::TimeScale(), 1.0f);
    EXPECT_EQ(brain->UpdateMethod, Engine::CameraUpdateMethod::LateUpdate);

    // Half the fade-in (0.25 s real): quadratic ease-out gives 0.75 of the way to 0.2.
    RealFrames(14);
    EXPECT_NEAR(Time::TimeScale(), 1.0f - 0.75f * 0.8f, 0.04f);
    EXPECT_NEAR(Time::FixedDeltaTime(), Time::TimeScale() * Step, 1e-6f);

    // The hold: the depth for IdleTime, however slowly the game time runs.
    RealFrames(16);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.2f * Step);
    RealFrames(28);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);

    // Half the fade-out: sine ease-in, 1 - cos(pi / 4) of the way back.
    RealFrames(2 + 15);
    EXPECT_NEAR(Time::TimeScale(), 0.2f + 0.2929f * 0.8f, 0.04f);

    RealFrames(20);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Step);
    EXPECT_EQ(brain->UpdateMethod, Engine::CameraUpdateMethod::FixedUpdate);
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(SlowMoControllerTest, WithoutPhysicsScalingTheStepStaysAndADelayWaitsOnGameTime) {
    SlowMoPreset preset = settings->WallPreset;
    preset.IsPhysicsScaled = false;
    preset.Delay = 0.5f;
    controller->StartSlowMo(preset);
    RealFrames(25);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    RealFrames(20);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Step);
    RealFrames(30);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Step);
}

TEST_F(SlowMoControllerTest, ARestartMidwayEndsTheSlowMotion) {
    context->DispatchEvent(GameEvents::LastWallBroken);
    RealFrames(40);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Step);
    EXPECT_FALSE(controller->IsPlaying());
    RealFrames(90);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(brain->UpdateMethod, Engine::CameraUpdateMethod::FixedUpdate);
}

TEST_F(SlowMoControllerTest, ASecondEventReplacesTheRunningSlowMotion) {
    context->DispatchEvent(GameEvents::LastWallBroken);
    RealFrames(40); // in the hold
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    context->DispatchEvent(GameEvents::LastWallBroken);
    // The new one starts from normal time, not from the depth of the first.
    EXPECT_GT(Time::TimeScale(), 0.9f);
    // The first would have ended 50 real frames from here; the second is still in its hold.
    RealFrames(50);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_TRUE(controller->IsPlaying());
    RealFrames(50);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(controller->IsPlaying());
}

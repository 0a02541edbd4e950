/*
 * Checks the boss from standing through flight and fall to being beaten, and what a restart
 * undoes. The fixture builds the boss rig, sets up an arena turned by 90 degrees, binds the
 * controller to numbers that are easy to follow and sends Loaded. The tests then send FinalKick to
 * start the flight and MultiplierReached for a wall that is met; a wall at the target multiplier
 * starts the fall, and running frames lets the delays pass. Results are read from the controller's
 * state, the rigid body, the model and the recorded events with their times.
 */
#include "game/run/boss/BossController.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters_templates/MonsterSceneObjects.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::BossController;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

class BossControllerTest : public ::testing::Test {
protected:
    BossControllerTest() {
        model->LevelType = Game::LevelType::Bonus;
        model->CompanionSize = Game::MonsterSize::Large;
        // The best multiplier 3 at power level 4, in steps of 0.5 from 1.
        model->PowerLevel = 4;
        // Five multipliers from 1 in steps of 0.5: 1, 1.5, 2, 2.5 and 3. Power 0.5 picks the point
        // halfway from 1 to 3, the 2 noted below.
        upgrades->TotalMultipliers = 5;
        upgrades->MinBaseMultiplier = 1.0f;
        upgrades->MultiplierStep = 0.5f;
        model->Power = 0.5f; // target multiplier 2
        // The quarter turn makes the arena's forward world +x, so code that took world z for
        // forward would fail the position checks.
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0, 50), Engine::Rotation::Euler(0, 90, 0))};
        settings->FightPosition = Engine::Vector3(0, 0, 6);
        settings->FlyingSpeed = 12.0f;
        settings->FallingDelay = 0.2f;
        settings->FallingDuration = 0.5f;
        settings->HighFallingImpulse = 18.0f;
        settings->LowFallingImpulse = 9.0f;
        settings->FallingImpulseNormal = Engine::Vector3(0, 0.6f, 1);

        Engine::GameObject* root = Engine::GameObject::Create("scene");
        // The rig is built before the context, because the binding below hands over a reference to
        // its view.
        Game::BuildBossRig(root->GetTransform());
        view = root->GetComponentInChildren<Game::BossView>(true);
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            // Shares the model, so a test that sets the power later moves the target wall as well.
            c.BindInstance(std::make_shared<Game::MultiplierService>(model, upgrades));
            c.BindInstance<Game::BossView, Game::BossView>(*view);
            c.BindController<BossController>();
        };
        context->Initialize();
        boss = context->Find<BossController>();
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(GameEvents::LastWallBroken, "LastWallBroken");
        recorder->Listen(GameEvents::BossFalling, "BossFalling");
        recorder->Listen(GameEvents::BossBeaten, "BossBeaten");
        context->Root().AddController(recorder);
        // Sent last, with the recorder in place, so a test begins with a loaded level and the boss
        // standing.
        context->DispatchEvent(LevelEvents::Loaded);
    }

    // Reads the rigid body rather than the transform, as the flight advances in fixed steps.
    Engine::Vector3 BodyPosition() const { return view->Rigidbody()->Position(); }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::BossSettings> settings = std::make_shared<Game::BossSettings>();
    std::shared_ptr<Game::UpgradesSettings> upgrades = std::make_shared<Game::UpgradesSettings>();
    Game::BossView* view = nullptr;
    RunTest::Context* context = nullptr;
    BossController* boss = nullptr;
    std::vector<RunTest::Heard> heard;
};

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(BossControllerTest, StandsAtTheFightPositionFacingBackAlongTheRoad) {
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->CurrentState(), BossController::State::Idle);
    // The arena turned right: the fight offset (0, 0, 6) points along +x.
    ExpectNear(BodyPosition(), Engine::Vector3(6, 0, 50));
    ExpectNear(model->BossPosition, Engine::Vector3(6, 0, 50));
    // The arena's yaw of 90 plus a half turn gives 270: the boss looks against the direction it
    // will fly in.
    EXPECT_NEAR(Engine::Rotation::ToEuler(view->Rigidbody()->Rotation()).y, 270.0f, 1e-2f);
    ExpectNear(boss->FlightDirection(), Engine::Vector3(1, 0, 0));
}

TEST_F(BossControllerTest, FliesAlongTheArenaForwardAfterTheFinalKick) {
    context->DispatchEvent(GameEvents::FinalKick);
    EXPECT_EQ(boss->CurrentState(), BossController::State::Flying);
    const Engine::Vector3 start = BodyPosition();
    runtime.RunFrames(30);
    const Engine::Vector3 moved = BodyPosition() - start;
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    // Speed × fixed step per step: a whole number of steps.
    const float perStep = settings->FlyingSpeed * Engine::Time::FixedDeltaTime();
    // Motion scaled by frame time instead of fixed steps could leave a fraction here. The bound of
    // 25 steps for 30 frames leaves room for a few frames without a step.
    const float steps = moved.x / perStep;
    EXPECT_NEAR(steps, std::round(steps), 1e-2f);
    EXPECT_GE(steps, 25.0f);
    ExpectNear(model->BossPosition, BodyPosition());
    EXPECT_TRUE(model->HasBossFlown);
}

TEST_F(BossControllerTest, AWallBelowTheTargetIsSmashedAndTheFlightGoesOn) {
    context->DispatchEvent(GameEvents::FinalKick);
    // 1.5 is below the target 2, so no event follows, although 60 frames would cover both the
    // falling delay and the fall.
    context->DispatchEvent(GameEvents::MultiplierReached, 1.5f);
    runtime.RunFrames(60);
    EXPECT_EQ(boss->CurrentState(), BossController::State::Flying);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BossControllerTest, TheTargetWallStartsTheFallThenTheBossIsBeaten) {
    context->DispatchEvent(GameEvents::FinalKick);
    // 2.00005 is the target within the margin.
    context->DispatchEvent(GameEvents::MultiplierReached, 2.00005f);
    // LastWallBroken goes out within the dispatch, but the state changes later: the flight goes on
    // through the falling delay of 0.2 seconds.
    ASSERT_EQ(RunTest::Names(heard), std::vector<std::string>{"LastWallBroken"});
    EXPECT_EQ(boss->CurrentState(), BossController::State::Flying);
    // Twenty frames pass 0.2 seconds but not 0.2 + 0.5, so BossBeaten is still to come.
    runtime.RunFrames(20); // past the falling delay
    EXPECT_EQ(boss->CurrentState(), BossController::State::Dead);
    EXPECT_TRUE(view->IsRagdollEnabled());
    EXPECT_EQ(RunTest::Names(heard), (std::vector<std::string>{"LastWallBroken", "BossFalling"}));
    runtime.RunFrames(40); // past the falling duration
    ASSERT_EQ(RunTest::Names(heard), (std::vector<std::string>{"LastWallBroken", "BossFalling", "BossBeaten"}));
    EXPECT_NEAR(heard[1].Time - heard[0].Time, settings->FallingDelay, 0.02f);
    EXPECT_NEAR(heard[2].Time - heard[1].Time, settings->FallingDuration, 0.05f);
}

TEST_F(BossControllerTest, TheBestWallThrowsTheBossGentlyEveryOtherWallHard) {
    model->Power = 1.0f; // target 3, the best multiplier
    // The impulse is the settings value unchanged, so plain equality works; 3.00005 still counts
    // as the best wall, 2.5 does not.
    EXPECT_EQ(boss->FallingImpulse(3.0f), settings->LowFallingImpulse);
    EXPECT_EQ(boss->FallingImpulse(3.00005f), settings->LowFallingImpulse);
    EXPECT_EQ(boss->FallingImpulse(2.5f), settings->HighFallingImpulse);
    context->DispatchEvent(GameEvents::FinalKick);
    // With the target raised to 3, a wall at 2.5 is passed without an event.
    context->DispatchEvent(GameEvents::MultiplierReached, 2.5f);
    EXPECT_TRUE(heard.empty());
    context->DispatchEvent(GameEvents::MultiplierReached, 3.0f);
    EXPECT_EQ(RunTest::Count(heard, "LastWallBroken"), 1);
}

TEST_F(BossControllerTest, ARestartDuringTheFallPutsTheBossBackStanding) {
    context->DispatchEvent(GameEvents::FinalKick);
    context->DispatchEvent(GameEvents::MultiplierReached, 2.0f);
    runtime.RunFrames(20);
    ASSERT_TRUE(view->IsRagdollEnabled());
    context->DispatchEvent(LevelEvents::Restart);
    // Longer than the rest of the fall, so a BossBeaten still pending after the restart would be
    // heard.
    runtime.RunFrames(60);
    EXPECT_EQ(RunTest::Count(heard, "BossBeaten"), 0);
    EXPECT_EQ(boss->CurrentState(), BossController::State::Idle);
    EXPECT_FALSE(view->IsRagdollEnabled());
    ExpectNear(BodyPosition(), Engine::Vector3(6, 0, 50));
}

TEST_F(BossControllerTest, MadeInactiveItHidesTheBoss) {
    boss->SetActive(false);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

} // namespace

/*
 * Drives the charge orbs of a bonus level through their cycle and checks what can be seen and
 * heard of them. One test calls the charge formula directly; the rest share a fixture that binds
 * the controller to a model and settings with known numbers, sends it shell events, runs frames,
 * and reads the orb views and the list of recorded events. Squad monsters join the model before
 * ChestReached starts the charging, and PowerCharged then launches the shot that ends in the
 * novas. Restart and Loaded are sent midway to check what they cut off.
 */
#include "game/run/bonus/OrbsController.h"

#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/bonus/BonusTestScene.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::OrbsController;
using Game::Events::BonusEvents;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

TEST(OrbsChargeStep, MovesTowardsThePowerAtTheRateOfItsDirection) {
    struct Case {
        float Scale, Target, DeltaTime, Expected;
    } cases[] = {
        {0.2f, 1.0f, 0.1f, 0.2f + 0.8f * 0.6f}, // growing: the increase rate 6
        {1.0f, 0.2f, 0.1f, 1.0f - 0.8f * 0.3f}, // shrinking: the decrease rate 3
        {0.2f, 1.0f, 1.0f, 1.0f},               // a long frame lands on the target, no overshoot
        {0.5f, 0.5f, 0.1f, 0.5f},
    };
    for (const Case& c : cases) {
        // The share of the gap that is closed is rate times time, cut to 1. Row one closes 6 * 0.1
        // = 0.6 of the gap 0.8 and lands on 0.68; row two closes 0.3 of it downwards and lands on
        // 0.76; row three would close six times the gap, so without the cut it would fly past 1.
        EXPECT_NEAR(OrbsController::ChargeStep(c.Scale, c.Target, 6.0f, 3.0f, c.DeltaTime), c.Expected, 1e-5f)
            << c.Scale << " -> " << c.Target;
    }
}

class OrbsControllerTest : public ::testing::Test {
protected:
    OrbsControllerTest() {
        model->LevelType = Game::LevelType::Bonus;
        model->ChestPosition = Engine::Vector3(0, 0, 40);
        settings->IncreasePowerLerp = 6.0f;
        settings->DecreasePowerLerp = 3.0f;
        settings->ShotDuration = 0.25f;
        settings->HideChargeDuration = 0.15f;
        settings->HideSphereDuration = 0.2f;
        settings->NovaDelay = 0.1f;
        settings->ChargeScaleRange = {0.2f, 1.0f};
        settings->SphereScaleRange = {0.5f, 1.5f};
        settings->StartPointOffset = Engine::Vector3(0, 1, 0);
        settings->EndPointOffset = Engine::Vector3(0, 2, 0);
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        // The lambda binds the same model and settings objects that the fixture keeps, so a test
        // can change the power later and the running controller sees it.
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            c.BindController<OrbsController>();
        };
        context->Initialize();
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(GameEvents::PowerShot, "PowerShot");
        recorder->Listen(GameEvents::PowerExplosion, "PowerExplosion");
        recorder->Listen(GameEvents::FinalKick, "FinalKick");
        context->Root().AddController(recorder);
    }

    float ChargeScale(const Game::MonsterDataPtr& monster) {
        return BonusTest::OrbOf(monster).ChargeFX.Get()->GetTransform().LocalScale().x;
    }
    bool NovaPlays(const Game::MonsterDataPtr& monster) { return BonusTest::OrbOf(monster).NovaFX.Get()->IsPlaying(); }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::OrbsSettings> settings = std::make_shared<Game::OrbsSettings>();
    RunTest::Context* context = nullptr;
    std::vector<RunTest::Heard> heard;
};

TEST_F(OrbsControllerTest, TheChestStartsAChargeOrbOverEveryLivingSquadMonster) {
    auto first = BonusTest::AddSquadMonster(*model, Engine::Vector3(0, 0, 30));
    // The dead monster sits between two living ones, so a loop that stopped at it would leave the
    // third orb off.
    auto dead = BonusTest::AddSquadMonster(*model, Engine::Vector3(1, 0, 30), Game::MonsterState::DeadOnBattle);
    auto third = BonusTest::AddSquadMonster(*model, Engine::Vector3(2, 0, 30));
    context->DispatchEvent(BonusEvents::ChestReached);
    runtime.RunFrames(30);
    EXPECT_TRUE(BonusTest::OrbOf(first).GetGameObject().ActiveSelf());
    EXPECT_TRUE(BonusTest::OrbOf(third).GetGameObject().ActiveSelf());
    EXPECT_FALSE(BonusTest::OrbOf(dead).GetGameObject().ActiveSelf());
    EXPECT_TRUE(BonusTest::OrbOf(first).ChargeFX.Get()->IsPlaying());
    // With no power the orb stays at its smallest, above its monster by the start offset.
    EXPECT_NEAR(ChargeScale(first), 0.2f, 1e-5f);
    const Engine::Vector3 at = BonusTest::OrbOf(third).ChargeFX.Get()->GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    // Power grows the orb towards the top of its range.
    model->Power = 1.0f;
    runtime.RunFrames(60);
    // Less than 0.05 of the gap 0.8 may be left, so about 94% has to be closed; the upper bound
    // catches an overshoot.
    EXPECT_GT(ChargeScale(first), 0.95f);
    EXPECT_LE(ChargeScale(first), 1.0f);
}

TEST_F(OrbsControllerTest, TheShotBurstsEachOrbInTurnWithOneExplosionAndTheFinalKickAfterTheShot) {
    std::vector<Game::MonsterDataPtr> squad;
    for (int i = 0; i < 3; ++i) squad.push_back(BonusTest::AddSquadMonster(*model, Engine::Vector3(float(i), 0, 30)));
    model->Power = 0.5f;
    context->DispatchEvent(BonusEvents::ChestReached);
    runtime.RunFrames(10);
    const float shot = Engine::Time::GameTime();
    context->DispatchEvent(GameEvents::PowerCharged);
    // No frame has run since the dispatch: the three events, one per orb, are sent while
    // PowerCharged is being handled.
    EXPECT_EQ(RunTest::Count(heard, "PowerShot"), 3);
    // Frame by frame: when each nova first plays.
    float novaAt[3] = {-1, -1, -1};
    // A nova is sampled once a frame and -1 marks one not yet seen, so the times are as coarse as
    // a frame and need the tolerance below.
    for (int frame = 0; frame < 90; ++frame) {
        runtime.RunFrame();
        for (int i = 0; i < 3; ++i)
            if (novaAt[i] < 0 && NovaPlays(squad[i])) novaAt[i] = Engine::Time::GameTime() - shot;
    }
    // Novas are due at the shot duration plus i delays: 0.25, 0.35 and 0.45 seconds.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(novaAt[i], 0.25f + 0.1f * float(i), 0.035f) << "nova " << i;
    ASSERT_EQ(RunTest::Count(heard, "PowerExplosion"), 1);
    ASSERT_EQ(RunTest::Count(heard, "FinalKick"), 1);
    // Both events belong to the first nova at 0.25; tied to the last orb they would come at 0.45.
    for (const RunTest::Heard& entry : heard) {
        if (entry.Name == "FinalKick" || entry.Name == "PowerExplosion") {
            EXPECT_NEAR(entry.Time - shot, 0.25f, 0.035f) << entry.Name;
        }
    }
    // The novas burst at the chest, raised by the end offset, sized by the power.
    const Game::OrbView& orb = BonusTest::OrbOf(squad[2]);
    const Engine::Vector3 at = orb.NovaFX.Get()->GetTransform().Position();
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 40.0f, 1e-4f);
    // Power 0.5 is the middle of the sphere range 0.5 to 1.5, which gives the 1.0.
    EXPECT_NEAR(orb.NovaFX.Get()->GetTransform().LocalScale().x, 3.0f * 1.0f, 1e-4f);
    // The charge orbs shrank away.
    EXPECT_NEAR(ChargeScale(squad[0]), 0.0f, 1e-5f);
    EXPECT_FALSE(orb.ChargeFX.Get()->IsPlaying());
}

TEST_F(OrbsControllerTest, ARestartDuringTheShotStopsEverything) {
    auto monster = BonusTest::AddSquadMonster(*model, Engine::Vector3(0, 0, 30));
    context->DispatchEvent(BonusEvents::ChestReached);
    runtime.RunFrames(5);
    context->DispatchEvent(GameEvents::PowerCharged);
    runtime.RunFrames(5);
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(60);
    // PowerShot went out at the launch. The restart came inside the 0.25 second flight, so a shot
    // that ran on would add its explosion and kick within the 60 frames.
    EXPECT_EQ(RunTest::Names(heard), std::vector<std::string>{"PowerShot"});
    EXPECT_FALSE(NovaPlays(monster));
}

TEST_F(OrbsControllerTest, ALoadStopsTheCharging) {
    auto monster = BonusTest::AddSquadMonster(*model, Engine::Vector3(0, 0, 30));
    context->DispatchEvent(BonusEvents::ChestReached);
    runtime.RunFrames(5);
    context->DispatchEvent(LevelEvents::Loaded);
    const float before = ChargeScale(monster);
    model->Power = 1.0f;
    runtime.RunFrames(30);
    // Exact equality holds because nothing may write the scale after the load, although full power
    // would make a running charge grow it.
    EXPECT_EQ(ChargeScale(monster), before);
    context->DispatchEvent(GameEvents::PowerCharged);
    runtime.RunFrames(60);
    // A shot without a running charge still flies (the power bar decides when), once.
    EXPECT_EQ(RunTest::Count(heard, "FinalKick"), 1);
}

} // namespace

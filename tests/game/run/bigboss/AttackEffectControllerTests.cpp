/*
 * Drives the tug-of-war beam of a boss duel through simulated frames and checks its power, its
 * look and the events it sends. Each test dispatches events on a bare context; the controller
 * answers them from the shared model and settings, moves the view, and the counter tallies what it
 * sends. A duel begins with BattleMiddle at power 0.5 and ends at 1 as a win or at 0 as a loss.
 * Time passes only through the runtime's frames, so the expected values follow from the settings
 * given in the fixture.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/bigboss/AttackEffectController.h"
#include "game/run/bigboss/AttackEffectView.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/TouchEvents.h"
#include "game/shell/state/MonsterData.h"
#include "tests/game/run/bigboss/BigBossTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Events::BigBossEvents;
using Events::LevelEvents;
using Events::TouchEvents;
using State = AttackEffectController::State;

namespace {

class AttackEffectControllerTest : public ::testing::Test {
protected:
    // The view's parts are filled in before the controller is built on it. The controller gets the
    // same settings and model objects that the fixture keeps, so a test can still change a speed
    // or a size after construction, before it starts the duel.
    AttackEffectControllerTest() {
        settings->BossAngryTimeout = 2.0f;
        settings->BossAngrySpeed = 1.0f;
        settings->PowerIncreaseStep = 0.1f;
        settings->PowerAutoIncreaseStep = 0.5f;
        settings->PowerLerpSpeed = 6.0f;
        settings->PowerHighDecreaseSpeed = 0.3f;
        settings->PowerMediumDecreaseSpeed = 0.2f;
        settings->PowerLowDecreaseSpeed = 0.1f;
        settings->StatProgressValue = 0.5f;
        settings->ShowDuration = 0.5f;
        settings->HideDuration = 0.3f;
        settings->HideDelay = 1.0f;
        settings->ReviveDelay = 0.5f;
        Engine::GameObject* beam = Engine::GameObject::Create("AttackEffect");
        auto part = [&](const char* name) {
            // Each part is a child of the beam object, so the local positions and scales read in
            // the tests are relative to the beam's own start and direction.
            return Engine::Handle<Engine::Transform>(&Engine::GameObject::Create(name, &beam->GetTransform())->GetTransform());
        };
        view = beam->AddComponent<AttackEffectView>();
        view->_container = part("Container");
        view->_rightSource = part("RightSource");
        view->_rightCone = part("RightCone");
        view->_leftCone = part("LeftCone");
        view->_glow = part("Glow");
        // An event has to be in this list to be tallied. The counter answers 0 for an unlisted one
        // too, so an expectation of 0 proves something only for events registered here.
        for (const auto* event : {&BigBossEvents::AttackStarted, &BigBossEvents::BattleWin, &BigBossEvents::BattleFailed,
                                  &BigBossEvents::PowerCharge}) {
            counter->Count(*event);
        }
        controller = std::make_shared<AttackEffectController>(*view, model, settings);
        context->Run({controller, counter});
    }
    // One tap is a single TouchBegan with no matching end event; five calls count as five separate
    // taps.
    void Tap() { context->DispatchEvent(TouchEvents::TouchBegan, Engine::Vector3(10.0f, 10.0f, 0.0f)); }
    // The added half rounds to the nearest frame instead of cutting down: 1.05 s is 63 frames even
    // if the float product falls just below 63.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Declared first because members are built in order: the runtime exists before the initializer
    // of context creates a game object, and it is destroyed after the members below it.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<AttackEffectSettings> settings = std::make_shared<AttackEffectSettings>();
    BigBossTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<BigBossTest::Context>();
    AttackEffectView* view = nullptr;
    std::shared_ptr<AttackEffectController> controller;
    std::shared_ptr<BigBossTest::EventCounter> counter = std::make_shared<BigBossTest::EventCounter>();
};

} // namespace

TEST_F(AttackEffectControllerTest, TapsCountFromTheDuelsStartAndTheFifthTapOfATenthWins) {
    EXPECT_EQ(controller->Progress(), 0.5f);
    EXPECT_FALSE(view->IsShown());
    // A tap before BattleMiddle must change neither the power nor the charge count, so the five
    // taps below start from a clean 0.5.
    Tap();
    EXPECT_EQ(controller->Progress(), 0.5f);
    EXPECT_EQ(counter->operator[](BigBossEvents::PowerCharge), 0);

    context->DispatchEvent(BigBossEvents::BattleMiddle);
    // Already Battle while the beam is still growing.
    EXPECT_EQ(controller->CurrentState(), State::Battle);
    EXPECT_TRUE(view->IsShown());
    for (int i = 0; i < 4; ++i) Tap();
    // Four steps of 0.1 from 0.5 give 0.9, compared with a tolerance because the float steps add
    // rounding. The winning value below is compared exactly, so the power has to land on 1 itself.
    EXPECT_NEAR(controller->Progress(), 0.9f, 1e-5f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleWin], 0);
    Tap();
    EXPECT_EQ(controller->Progress(), 1.0f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleWin], 1);
    EXPECT_EQ((*counter)[BigBossEvents::PowerCharge], 5);
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
    // The beam shrinks, then goes after the hide delay.
    RunSeconds(0.4f);
    // At 0.4 s the 0.3 s shrink is over but the 1 s hide delay is not. By 1.4 s both have passed,
    // since together they take 1.3 s.
    EXPECT_TRUE(view->IsShown());
    RunSeconds(1.0f);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ((*counter)[BigBossEvents::AttackStarted], 0); // won before the beam was fully shown
}

// Runs four duels on one controller. The expected loss is speed times half a second, so a small
// companion loses 0.3 * 0.5 = 0.15 and a large one 0.05, unless aggressive enemies raise the large
// one's speed to 0.3.
TEST_F(AttackEffectControllerTest, TheBossDrainsByTheCompanionsSizeAndWithAggressiveEnemiesAtTheHighSpeed) {
    struct Case {
        MonsterSize Size;
        bool Aggressive;
        float Speed;
    };
    for (const Case& c : {Case{MonsterSize::Small, false, 0.3f}, Case{MonsterSize::Medium, false, 0.2f},
                          Case{MonsterSize::Large, false, 0.1f}, Case{MonsterSize::Large, true, 0.3f}}) {
        // The trace shows the size alone, so a failure in either of the two Large cases prints the
        // same number; the speed in the message tells them apart.
        SCOPED_TRACE(static_cast<int>(c.Size));
        // Clears the duel left by the previous case, so that each one starts again from its own
        // BattleMiddle.
        context->DispatchEvent(LevelEvents::Restart);
        model->CompanionSize = c.Size;
        model->IsAggressiveEnemies = c.Aggressive;
        context->DispatchEvent(BigBossEvents::BattleMiddle);
        // Beam shown and the drain multiplier up to 1 after two show durations.
        RunSeconds(1.05f);
        ASSERT_EQ(controller->DecreasePowerMultiplier(), 1.0f);
        const float before = controller->Progress();
        // The measurement ends about 1.55 s into the duel, before the 2 s angry timeout. Past that
        // the multiplier would leave 1 and the loss would no longer be linear.
        RunSeconds(0.5f);
        EXPECT_NEAR(before - controller->Progress(), c.Speed * 0.5f, 1e-3f);
        // Falling power shows at once.
        EXPECT_EQ(controller->VisualProgress(), controller->Progress());
    }
}

// The large companion gives the slowest drain, 0.1 per second, so the duel is still open when the
// 2 s timeout comes. The checks at 1.9 s and 2.1 s lie on either side of it.
TEST_F(AttackEffectControllerTest, TheAngryBossDrainsFasterAndFasterUntilTheDuelIsLost) {
    model->CompanionSize = MonsterSize::Large;
    context->DispatchEvent(BigBossEvents::BattleMiddle);
    RunSeconds(1.9f);
    EXPECT_FALSE(controller->IsTimeout());
    EXPECT_EQ(controller->DecreasePowerMultiplier(), 1.0f);
    RunSeconds(0.2f);
    EXPECT_TRUE(controller->IsTimeout());
    RunSeconds(1.0f);
    // About 1.1 s after the timeout, at an angry speed of 1 per second, the multiplier must have
    // clearly left its resting value of 1.
    EXPECT_GT(controller->DecreasePowerMultiplier(), 1.8f);
    EXPECT_EQ((*counter)[BigBossEvents::AttackStarted], 1);
    RunSeconds(3.0f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleFailed], 1);
    EXPECT_EQ((*counter)[BigBossEvents::BattleWin], 0);
    EXPECT_EQ(controller->Progress(), 0.0f);
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
}

TEST_F(AttackEffectControllerTest, ARisingPowerEasesIntoTheBeam) {
    model->CompanionSize = MonsterSize::Large;
    // With no drain the power stays at 0.6 after the tap, so the gap between the real and the
    // shown value comes from easing alone.
    settings->PowerLowDecreaseSpeed = 0.0f;
    context->DispatchEvent(BigBossEvents::BattleMiddle);
    Tap();
    ASSERT_NEAR(controller->Progress(), 0.6f, 1e-5f);
    runtime.RunFrame();
    // A tenth of the way per frame at 6 per second and 60 frames a second.
    EXPECT_NEAR(controller->VisualProgress(), 0.5f + 0.1f * 0.1f, 1e-4f);
    // Two seconds are enough for the remaining gap to shrink below the tolerance, and the view
    // must carry the eased value rather than the raw one.
    RunSeconds(2.0f);
    EXPECT_NEAR(controller->VisualProgress(), 0.6f, 1e-4f);
    EXPECT_NEAR(view->Progress(), controller->VisualProgress(), 1e-6f);
}

TEST_F(AttackEffectControllerTest, ARevivedDuelFillsByItselfAndIsWon) {
    // A timeout of 0.1 s and a steep angry speed make the boss win within the 2 s run below, which
    // gives the revival a lost duel to start from.
    settings->BossAngryTimeout = 0.1f;
    settings->BossAngrySpeed = 50.0f;
    context->DispatchEvent(BigBossEvents::BattleMiddle);
    RunSeconds(2.0f);
    ASSERT_EQ((*counter)[BigBossEvents::BattleFailed], 1);
    model->LevelState = LevelState::Battle; // the level failed in the duel and is revived there
    context->DispatchEvent(LevelEvents::Revive);
    EXPECT_TRUE(controller->IsAutoMode());
    EXPECT_EQ(controller->Progress(), 0.5f);
    Tap(); // taps do nothing in auto mode
    RunSeconds(0.5f);
    EXPECT_EQ(controller->Progress(), 0.5f);
    // ReviveDelay, then (1 - 0.5) / 0.5 per second = one second more.
    RunSeconds(0.9f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleWin], 0);
    RunSeconds(0.2f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleWin], 1);
    EXPECT_EQ((*counter)[BigBossEvents::PowerCharge], 0);
}

// The body stands at z = 10 and its muzzle is offset by (0, 1, 0.5), so the beam starts at (0, 1,
// 10.5). The boss is at the same height and x, at z = 20.5, which makes the beam 10 long and
// straight along +z with no rotation.
TEST_F(AttackEffectControllerTest, TheBeamRunsFromTheCompanionsMuzzleToTheBoss) {
    BigBossTest::Body* body = BigBossTest::MakeBody({0.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 0.5f});
    model->GoodMonsters.push_back(
        std::make_shared<MonsterData>(MonsterType::Cat, body, std::make_shared<MonsterModel>(MonsterType::Cat)));
    model->BossPosition = {0.0f, 1.0f, 20.5f};
    context->DispatchEvent(BigBossEvents::BattleMiddle);
    EXPECT_EQ(view->GetTransform().Position(), Engine::Vector3(0.0f, 1.0f, 10.5f));
    EXPECT_NEAR(view->Distance(), 10.0f, 1e-4f);
    EXPECT_LT(Engine::Rotation::Angle(view->GetTransform().Rotation(), Engine::IdentityRotation()), 1e-2f);
    // The right end at the boss; the meeting point at half the distance.
    EXPECT_NEAR(view->_rightSource.Get()->LocalPosition().z, 10.0f, 1e-4f);
    EXPECT_NEAR(view->_glow.Get()->LocalPosition().z, 5.0f - AttackEffectView::CenterOffset, 1e-4f);
    // Each cone covers its side's share of the beam, half each at power 0.5. The right one has a
    // negative scale because it points back from the boss.
    EXPECT_NEAR(view->_leftCone.Get()->LocalScale().z, 0.5f, 1e-4f);
    EXPECT_NEAR(view->_rightCone.Get()->LocalScale().z, -0.5f, 1e-4f);
}

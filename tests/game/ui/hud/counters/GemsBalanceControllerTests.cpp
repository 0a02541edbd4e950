/*
 * Checks how a label follows the gems balance in the model: it jumps to the value when the player
 * state is loaded, and counts towards it over ChangeDuration when the balance is updated or gems
 * are spent. The tests write the model first and send the event or signal second, so the target is
 * in place when a count begins. Time advances through RunFrame on a manual clock, which makes the
 * steps predictable. The last test leaves the controller out and checks the view's formatting and
 * label writes alone.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/ui/hud/counters/GemsBalanceController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;
using namespace Game::Events;

namespace {

// The plate's label and its controller over one model; ChangeDuration 0.5 s (30 frames).
class GemsBalanceTest : public ::testing::Test {
protected:
    GemsBalanceTest() {
        settings->ChangeDuration = 0.5f;
        Engine::GameObject* object = Engine::GameObject::Create("GemsBalance");
        label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
        view = object->AddComponent<GemsBalanceView>();
        // The view gets its label before the controller is built and initialized, so the first
        // value written already has somewhere to go.
        view->_valueText = Engine::Handle<Engine::Label>(label);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        controller = std::make_shared<GemsBalanceController>(*view, model, settings);
        context->Add(controller);
        context->Initialize();
    }

    // Declared first, so it is built before the members below and destroyed after them; the
    // constructor body can then create game objects in it.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<GemsCounterSettings> settings = std::make_shared<GemsCounterSettings>();
    Engine::Label* label = nullptr;
    GemsBalanceView* view = nullptr;
    // Kept besides the context's copy so that tests can read Balance(), the number reached so far,
    // without parsing the label.
    std::shared_ptr<GemsBalanceController> controller;
    FlowTest::Context* context = nullptr;
};

} // namespace

// Counts from the value shown to the balance, quadratic out, each step rounded half to even;
// the last step is the model's value exactly, also where a float could not hold it.
TEST_F(GemsBalanceTest, CountsToTheBalanceAndEndsOnItsExactValue) {
    struct Case {
        int64_t From, To;
    };
    // The cases go up, down and beyond float precision. 16777217 is the first whole number a float
    // cannot hold, and near 9000000000001 neighbouring floats are 1048576 apart, so both ends of
    // the last case would fall on the same float.
    for (const Case& c : {Case{0, 37}, Case{120, 20}, Case{16777216, 16777217}, Case{9000000000001, 9000000123457}}) {
        SCOPED_TRACE(c.To);
        model->GemsBalance = c.From;
        context->DispatchEvent(GameEvents::PlayerStateLoaded);
        // No frame has run since the event, so loading the state must set the value directly,
        // without a count. This also cuts off whatever the previous case left and gives each case
        // a known start.
        EXPECT_EQ(controller->Balance(), c.From);
        EXPECT_EQ(label->Text(), std::to_string(c.From));
        model->GemsBalance = c.To;
        context->DispatchEvent(GameEvents::GemsBalanceUpdated);
        int64_t last = controller->Balance();
        // At 1/60 s a frame the count lasts 30 frames. These 29 check its direction, and the 3
        // after the loop carry it past the end, where the exact value is required.
        for (int frame = 0; frame < 29; ++frame) {
            runtime.RunFrame();
            // Never past the end, always towards it.
            if (c.To > c.From) {
                EXPECT_GE(controller->Balance(), last);
            } else {
                EXPECT_LE(controller->Balance(), last);
            }
            last = controller->Balance();
        }
        runtime.RunFrames(3);
        EXPECT_EQ(controller->Balance(), c.To);
        EXPECT_EQ(label->Text(), std::to_string(c.To));
    }
}

TEST_F(GemsBalanceTest, AStepIsRoundedHalfToEven) {
    // Half way in time is 3/4 of the way with quadratic out: 0 -> 2 shows 1.5, rounded to 2;
    // 0 -> 10 shows 7.5, rounded to 8; 0 -> 6 shows 4.5, rounded to 4.
    struct Case {
        int64_t To, Expected;
    };
    // The 6 is the telling case: rounding halves up would turn 4.5 into 5, while 1.5 and 7.5 give
    // 2 and 8 under both rules and only rule out truncation.
    for (const Case& c : {Case{2, 2}, Case{10, 8}, Case{6, 4}}) {
        const int64_t to = c.To, expected = c.Expected;
        model->GemsBalance = 0;
        context->DispatchEvent(GameEvents::PlayerStateLoaded);
        runtime.GetManualClock()->SetFrameDelta(0.25);
        // Run before the update is sent, so that the current frame's delta is already 0.25 s when
        // the count takes its first step. That step is 0.25 / 0.5 = 0.5 of the time, and 1 - 0.5 x
        // 0.5 = 0.75 of the way.
        runtime.RunFrame();
        model->GemsBalance = to;
        context->DispatchEvent(GameEvents::GemsBalanceUpdated); // its first step counts this frame's 0.25 s
        EXPECT_EQ(controller->Balance(), expected) << to;
        runtime.GetManualClock()->SetFrameDelta(1.0 / 60.0);
        // Lets the count run out at the normal frame length, 40 frames against the 30 it needs, so
        // the next case starts with none in progress.
        runtime.RunFrames(40);
    }
}

TEST_F(GemsBalanceTest, ASecondCountStartsWhereTheFirstWasCut) {
    model->GemsBalance = 100;
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    model->GemsBalance = 200;
    context->DispatchEvent(GameEvents::GemsBalanceUpdated);
    // Ten of the 30 frames leave the count strictly between 100 and 200, which the second update
    // needs in order to interrupt it.
    runtime.RunFrames(10);
    const int64_t reached = controller->Balance();
    EXPECT_GT(reached, 100);
    EXPECT_LT(reached, 200);
    model->GemsBalance = 250;
    context->DispatchEvent(GameEvents::GemsBalanceUpdated);
    // Never back below the value it had shown.
    EXPECT_GE(controller->Balance(), reached);
    runtime.RunFrames(40);
    EXPECT_EQ(controller->Balance(), 250);
    // Spending counts down on the model's signal.
    model->GemsBalance = 200;
    // The signal announces a change already made: the test has lowered the balance from 250 to 200
    // itself, and the 50 passed here matches that difference.
    model->GemsDecreased.Invoke(GemsDecreasedData(50, GemsChangerGroupType::Core, std::string("Test")));
    runtime.RunFrames(40);
    EXPECT_EQ(controller->Balance(), 200);
}

TEST_F(GemsBalanceTest, ThePlateShowsWithTheInterfaceAndHidesWhileARunGoes) {
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(LevelEvents::Completed);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    model->IsEnabledUI = false;
    // The plate is visible at this point, so the check that follows sees a real change from shown
    // to hidden.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST(GemsBalanceViewTest, WritesTheFormattedValueOnlyWhenItChanges) {
    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("GemsBalance");
    auto* label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
    auto* view = object->AddComponent<GemsBalanceView>();
    view->_valueText = Engine::Handle<Engine::Label>(label);
    // One rule: from 1000 up, divide by 1000 and print at most one decimal with a K, so 1500
    // becomes 1.5K.
    const Corvane::Formatters::LongFormatter thousands({{1000, 1000.0f, "{0:0.#}K"}});
    view->SetValue(1500, &thousands);
    EXPECT_EQ(label->Text(), "1.5K");
    // Text planted behind the view's back: it survives the next call only if an unchanged value
    // skips the write.
    label->SetText("changed elsewhere");
    view->SetValue(1500, &thousands);
    EXPECT_EQ(label->Text(), "changed elsewhere");
    // No formatter, or one without rules: the plain digits.
    view->SetValue(1234567, nullptr);
    EXPECT_EQ(label->Text(), "1234567");
    // 98 is below the rule's threshold of 1000, so it comes out as plain digits although a
    // formatter is given.
    view->SetValue(98, &thousands);
    EXPECT_EQ(label->Text(), "98");
}

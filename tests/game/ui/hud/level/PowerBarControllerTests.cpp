/*
 * Checks the power bar from its appearance to its end: taps add to the shared model's power, time
 * drains it, and either a full bar or the time limit ends the charge once. The tests dispatch game
 * and touch events through a minimal context and read the controller's state, the model, the view
 * and a probe that counts the events sent out. The chest or a battle win must come before the
 * first tap, which starts the charge. After the end the bar stays for a short delay before it
 * hides, while a restart clears it at once.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/context/ContextBase.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/TouchEvents.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/ui/hud/level/PowerBarController.h"
#include "game/ui/hud/level/PowerBarView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Events::BattleEvents;
using Events::BonusEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::TouchEvents;
using State = PowerBarController::State;

namespace {

// Counts the power bar's events as the other controllers hear them.
class PowerProbe : public Corvane::Essence::Controller {
public:
    PowerProbe() {
        AddListener(GameEvents::PowerStartCharging, Corvane::Signals::Callback<>([this] { ++Started; }));
        AddListener(GameEvents::PowerCharge, Corvane::Signals::Callback<>([this] { ++Taps; }));
        AddListener(GameEvents::PowerCharged, Corvane::Signals::Callback<>([this] { ++Charged; }));
    }
    int Started = 0;
    int Taps = 0;
    int Charged = 0;
};

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Keeps the context from initializing by itself, so that Run can add the controllers first.
    Context() { _isAutoInitialize = false; }
    // Both controllers join the same root before Initialize, so the probe listens where the power
    // bar's events are dispatched.
    void Run(std::shared_ptr<Corvane::Essence::Controller> controller, std::shared_ptr<Corvane::Essence::Controller> probe) {
        RootController().AddController(std::move(controller));
        RootController().AddController(std::move(probe));
        Initialize();
    }

protected:
    // Nothing to bind: the fixture builds the controllers itself and passes them to Run.
    void InstallBindings() override {}
};

class PowerBarControllerTest : public ::testing::Test {
protected:
    PowerBarControllerTest() {
        // A quarter is exact in binary, so four taps add up to exactly 1. With the drain at zero,
        // only taps change the power unless a test sets DecreaseSpeed.
        settings->IncreaseStep = 0.25f;
        settings->DecreaseSpeed = 0.0f;
        settings->ChargeDuration = 1.0f;
        settings->HideDelay = 0.5f;
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* bar = Engine::GameObject::Create("PowerBar", &canvas->GetTransform());
        Engine::GameObject* fill = Engine::GameObject::Create("Fill", &bar->GetTransform());
        auto* image = fill->AddComponent<Engine::Image>();
        image->Type = Engine::ImageType::Filled;
        view = bar->AddComponent<PowerBarView>();
        view->_fill = Engine::Handle<Engine::Image>(image);
        // A leftover value, set before the controller exists, so the first test can tell that the
        // bar was really emptied.
        view->SetValue(0.6f);
        controller = std::make_shared<PowerBarController>(*view, model, settings);
        context->Run(controller, probe);
        context->DispatchEvent(LevelEvents::Loaded);
    }
    void Tap() { context->DispatchEvent(TouchEvents::TouchBegan, Engine::Vector3(100.0f, 200.0f, 0.0f)); }
    // Adds a half before truncating, which rounds to the nearest frame: 0.55 s becomes 33 frames
    // even if the product falls slightly below 33.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<PowerBarSettings> settings = std::make_shared<PowerBarSettings>();
    // Created by a member initializer, so runtime has to stay declared above it.
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
    PowerBarView* view = nullptr;
    std::shared_ptr<PowerBarController> controller;
    std::shared_ptr<PowerProbe> probe = std::make_shared<PowerProbe>();
};

} // namespace

TEST_F(PowerBarControllerTest, HiddenAndEmptyUntilTheChestAndTapsBeforeItDoNothing) {
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(view->Value(), 0.0f);
    // The bar is still disabled, so this tap must change neither the state nor the tap count.
    Tap();
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
    EXPECT_EQ(probe->Taps, 0);

    context->DispatchEvent(BonusEvents::ChestReached);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(controller->CurrentState(), State::Idle);
    // The first tap both starts the charge and adds its step.
    Tap();
    EXPECT_EQ(controller->CurrentState(), State::Charging);
    EXPECT_EQ(probe->Started, 1);
    EXPECT_EQ(probe->Taps, 1);
    EXPECT_FLOAT_EQ(model->Power, 0.25f);
    EXPECT_FLOAT_EQ(view->Value(), 0.25f);
}

TEST_F(PowerBarControllerTest, TheTapThatFillsTheBarEndsTheChargeOnceAndTheTimeOutNoLonger) {
    context->DispatchEvent(BonusEvents::ChestReached);
    // Four steps of 0.25 fill the bar exactly; the fourth both counts as a tap and ends the
    // charge.
    for (int i = 0; i < 4; ++i) Tap();
    EXPECT_EQ(model->Power, 1.0f);
    EXPECT_EQ(probe->Taps, 4);
    EXPECT_EQ(probe->Charged, 1);
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
    // Taps after the end count for nothing, and the time limit does not end it a second time.
    Tap();
    // Long enough to pass both the one-second ChargeDuration and the half-second HideDelay, so a
    // timer left running would show up as a second PowerCharged.
    RunSeconds(1.5f);
    EXPECT_EQ(probe->Charged, 1);
    EXPECT_EQ(probe->Taps, 4);
    // Hidden HideDelay after the end.
    EXPECT_FALSE(view->IsShown());
}

TEST_F(PowerBarControllerTest, TenTapsOfATenthFillTheBar) {
    // A tenth has no exact binary form, so ten float additions need not give exactly 1. The exact
    // comparison below requires the tenth tap to be enough and the power to end at 1 itself,
    // neither just under nor just over.
    settings->IncreaseStep = 0.1f;
    context->DispatchEvent(BonusEvents::ChestReached);
    for (int i = 0; i < 10; ++i) Tap();
    EXPECT_EQ(model->Power, 1.0f);
    EXPECT_EQ(probe->Charged, 1);
}

TEST_F(PowerBarControllerTest, ThePowerDrainsBetweenTapsAndTheTimeOutEndsTheChargeWithWhatWasReached) {
    // Set before the bar is shown. From the 0.5 of two taps the power falls to about 0.35 after
    // half a second and about 0.2 when the one-second limit is reached.
    settings->DecreaseSpeed = 0.3f;
    context->DispatchEvent(BattleEvents::Win); // the turn-based battle's win shows it too
    Tap();
    Tap();
    ASSERT_FLOAT_EQ(model->Power, 0.5f);
    RunSeconds(0.5f);
    // 0.3 per second for about half a second of frames.
    EXPECT_NEAR(model->Power, 0.35f, 0.01f);
    // The view has to carry the very value of the model while it drains, so the comparison is
    // exact.
    EXPECT_EQ(view->Value(), model->Power);
    EXPECT_EQ(probe->Charged, 0);
    // Brings the total to 1.05 s, just past ChargeDuration but well within the hide delay, which
    // is why the bar is still shown below.
    RunSeconds(0.55f);
    EXPECT_EQ(probe->Charged, 1);
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
    // The drain stops with the charge: the power stays for the multiplier.
    const float reached = model->Power;
    // Half a unit less 0.3 over one second leaves about 0.2; the bounds allow for a few frames
    // either way.
    EXPECT_GT(reached, 0.15f);
    EXPECT_LT(reached, 0.25f);
    EXPECT_TRUE(view->IsShown());
    // Now about 0.65 s after the end, past HideDelay. The power must not have moved at all in that
    // time.
    RunSeconds(0.6f);
    EXPECT_EQ(model->Power, reached);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(probe->Charged, 1);
}

TEST_F(PowerBarControllerTest, ARestartDuringTheChargeEmptiesAndHidesTheBarAtOnce) {
    context->DispatchEvent(BonusEvents::ChestReached);
    Tap();
    // All checks up to the next run follow without a frame, so state, power, bar value and
    // visibility must be reset within the dispatch itself.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(controller->CurrentState(), State::Disabled);
    EXPECT_EQ(model->Power, 0.0f);
    EXPECT_EQ(view->Value(), 0.0f);
    EXPECT_FALSE(view->IsShown());
    // The stopped charge never times out.
    RunSeconds(1.5f);
    // The run above outlasts ChargeDuration, so a time limit that survived the restart would have
    // been counted here.
    EXPECT_EQ(probe->Charged, 0);
}

// With the kit's pop on the bar: the chest plays it in, the end of the charge plays it back out
// HideDelay later, a restart hides the bar at once.
TEST_F(PowerBarControllerTest, TheBarPopsInAndOutWithTheKitsAnimation) {
    Engine::GameObject& bar = view->GetGameObject();
    auto* pop = bar.AddComponent<Corvane::Animation::TweenScale>();
    pop->SetTarget(&bar.GetTransform());
    // Scales from nothing to full size over 0.2 s, 12 frames, with no delay. Three frames after
    // showing, the bar is therefore partly grown.
    pop->SetValue(0.0f, 1.0f);
    pop->SetTimings(0.2f, 0.0f);
    // The other tests leave this unset, so they cover a bar that shows and hides without
    // animation.
    view->_showTween = pop;
    context->DispatchEvent(BonusEvents::ChestReached);
    EXPECT_TRUE(view->IsShown());
    runtime.RunFrames(3);
    const float growing = bar.GetTransform().LocalScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalScale().x, 1.0f);
    for (int i = 0; i < 4; ++i) Tap(); // full: the charge ends
    // HideDelay plus 0.05 s lands a quarter of the way into the 0.2 s shrink: the bar must still
    // be shown, but already smaller than full size.
    RunSeconds(0.5f + 0.05f);
    EXPECT_TRUE(view->IsShown());
    EXPECT_LT(bar.GetTransform().LocalScale().x, 1.0f); // shrinking
    // Covers the remaining 0.15 s of the shrink; only when it is over is the bar switched off.
    RunSeconds(0.3f);
    EXPECT_FALSE(view->IsShown());
    // A restart while it shows: gone at once, no shrink.
    context->DispatchEvent(BonusEvents::ChestReached);
    // Lets the second pop finish, which also shows that the bar can come back after a full charge
    // and hide.
    runtime.RunFrames(20);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(view->IsShown());
}

/*
 * Checks the multiplier label in the bonus part of a level: when it appears, which value it shows,
 * when that value freezes, and how its rays and pulse move. The controller works with a
 * MultiplierService built on the same model the tests change, so moving the power level moves the
 * target. Chest and multiplier events show the label, running frames lets it follow the target,
 * and the hero's win or a restart ends that.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/utils/MultiplierTextUtil.h"
#include "game/ui/hud/level/MultiplierCounterController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

class MultiplierCounterTest : public ::testing::Test {
protected:
    MultiplierCounterTest() {
        upgrades->TotalMultipliers = 5;
        upgrades->MinBaseMultiplier = 1.0f;
        upgrades->MultiplierStep = 0.5f;
        settings->RaysSpeed = 3.0f;
        settings->PulseDuration = 0.2f;
        // Rises from 1 to 1.4 halfway and returns to 1, so a finished pulse leaves the view at its
        // normal scale. Over PulseDuration, 0.2 s, that is 12 frames at 60 a second.
        settings->PulseCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.4f}, {1.0f, 1.0f}});
        Engine::GameObject* object = Engine::GameObject::Create("Multiplier");
        label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
        Engine::GameObject* rays = Engine::GameObject::Create("Rays", &object->GetTransform());
        view = object->AddComponent<MultiplierCounterView>();
        view->_multiplierText = Engine::Handle<Engine::Label>(label);
        view->_raysTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*rays));
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        controller = std::make_shared<MultiplierCounterController>(*view, model, settings, service);
        context->Add(controller);
        context->Initialize();
        // Each test thus begins with a loaded level.
        context->DispatchEvent(LevelEvents::Loaded);
    }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<UpgradesSettings> upgrades = std::make_shared<UpgradesSettings>();
    // Must stay below model and upgrades, because members are initialized in declaration order and
    // this one uses both. The constructor body fills in the upgrade values afterwards through the
    // same pointer.
    std::shared_ptr<MultiplierService> service = std::make_shared<MultiplierService>(model, upgrades);
    std::shared_ptr<MultiplierCounterSettings> settings = std::make_shared<MultiplierCounterSettings>();
    Engine::Label* label = nullptr;
    MultiplierCounterView* view = nullptr;
    std::shared_ptr<MultiplierCounterController> controller;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(MultiplierCounterTest, FromTheChestTheLabelFollowsTheTargetUntilTheWin) {
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(BonusEvents::ChestReached);
    EXPECT_TRUE(controller->IsVisible());
    EXPECT_EQ(label->Text(), MultiplierTextUtil::ToMultiplierString(service->GetMinMultiplier()));
    EXPECT_EQ(label->Text(), "X1.0");
    // The target moves (a higher power level here): the label follows at the next frame.
    model->PowerLevel = 8;
    const float raised = service->GetTargetMultiplier();
    // Guards the next check: if the raised target were also written as X1.0, a label that never
    // updated would pass.
    ASSERT_NE(MultiplierTextUtil::ToMultiplierString(raised), "X1.0");
    runtime.RunFrame();
    EXPECT_EQ(label->Text(), MultiplierTextUtil::ToMultiplierString(raised));
    // Once the hero wins the label stays and pulses.
    model->HeroState = HeroState::Win;
    // Three frames are 0.05 s, a quarter of the pulse, so the scale is still on its way up.
    runtime.RunFrames(3);
    EXPECT_GT(view->GetTransform().LocalScale().x, 1.0f);
    // Moves the target away again; a label still following it would lose the raised value during
    // the next frames.
    model->PowerLevel = 0;
    // With the three frames before, 23 have run since the win, well past the pulse's 12, so the
    // scale must be back at exactly 1.
    runtime.RunFrames(20);
    EXPECT_EQ(label->Text(), MultiplierTextUtil::ToMultiplierString(raised));
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(MultiplierCounterTest, TheRaysTurnAFixedAmountPerFrameWhileTheLabelShows) {
    // While the label is hidden the rays must stand still, even though frames run.
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(view->RaysAngle(), 0.0f);
    // This event brings its own value, and the label takes it at once, without waiting for a
    // frame.
    context->DispatchEvent(GameEvents::MultiplierReached, 2.5f);
    EXPECT_EQ(label->Text(), "X2.5");
    // Frames of any length: the same turn each.
    for (double dt : {1.0 / 30.0, 1.0 / 120.0}) {
        // RaysSpeed is applied per frame and not multiplied by the frame time: four frames at 3
        // give 12, both at 30 and at 120 frames a second.
        runtime.GetManualClock()->SetFrameDelta(dt);
        const float before = view->RaysAngle();
        runtime.RunFrames(4);
        EXPECT_NEAR(view->RaysAngle() - before, 12.0f, 1e-3f) << dt;
    }
    // No frame runs before the checks, so a restart has to hide the label immediately.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(controller->IsVisible());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    const float stopped = view->RaysAngle();
    runtime.RunFrames(4);
    EXPECT_FLOAT_EQ(view->RaysAngle(), stopped);
}

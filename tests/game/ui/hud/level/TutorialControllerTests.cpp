/*
 * Checks which tutorial hand shows after each game event, how the hint fades out and how the
 * moving hand swings. The fixture wires a view to a canvas group and two child objects, then gives
 * it to the controller along with a model and settings the tests keep hold of. Each test
 * dispatches events through the context and runs frames before reading the view.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/level/TutorialController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;
using namespace Game::Events;

namespace {

// HideDuration 0.25 s: 15 frames of 1/60 s.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        settings->HideDuration = 0.25f;
        Engine::GameObject* object = Engine::GameObject::Create("Tutorial");
        view = object->AddComponent<TutorialView>();
        view->_canvasGroup = Engine::Handle<Engine::CanvasGroup>(object->AddComponent<Engine::CanvasGroup>());
        // Both hands are children of the tutorial object, so hiding that object hides them
        // whatever their own active flags say.
        moving = Engine::GameObject::Create("Moving", &object->GetTransform());
        tapping = Engine::GameObject::Create("Tapping", &object->GetTransform());
        Engine::GameObject* hand = Engine::GameObject::Create("Hand", &moving->GetTransform());
        view->_movingTutorial = Engine::Handle<Engine::GameObject>(moving);
        view->_tappingTutorial = Engine::Handle<Engine::GameObject>(tapping);
        view->_movingHandTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*hand));
        // Speed 3 and amplitude 100 give the swing x = 100 * sin(3t), which the last test
        // recomputes.
        view->_movingSpeed = 3.0f;
        view->_movingAmplitude = 100.0f;
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<TutorialController>(*view, model, settings));
        context->Initialize();
    }

    bool Shown() const { return view->GetGameObject().ActiveSelf(); }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<TutorialSettings> settings = std::make_shared<TutorialSettings>();
    TutorialView* view = nullptr;
    Engine::GameObject* moving = nullptr;
    Engine::GameObject* tapping = nullptr;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(TutorialTest, EachEventShowsItsHandOrHidesTheHint) {
    EXPECT_FALSE(Shown());
    struct Case {
        bool EnabledUI;
        const Corvane::Essence::CorvaneEvent<>* Event;
        TutorialType Type;
        bool Visible;
    };
    // The order matters: the cases share one fixture, and each starts from the state the last one
    // left. Started hides the hint but the type stays Moving; Restart without the interface leaves
    // it at Tapping from the cases before.
    for (const Case& c : {Case{true, &LevelEvents::Loaded, TutorialType::Moving, true},
                          Case{true, &LevelEvents::Started, TutorialType::Moving, false},
                          Case{true, &BonusEvents::ChestReached, TutorialType::Tapping, true},
                          Case{true, &GameEvents::PowerCharged, TutorialType::Tapping, false},
                          Case{false, &LevelEvents::Restart, TutorialType::Tapping, false},
                          // Without the interface the tapping hand still shows at the chest.
                          Case{false, &BonusEvents::ChestReached, TutorialType::Tapping, true}}) {
        model->IsEnabledUI = c.EnabledUI;
        context->DispatchEvent(*c.Event);
        // 30 frames are 0.5 s, twice HideDuration, so a hide has ended before the checks.
        runtime.RunFrames(30);
        EXPECT_EQ(Shown(), c.Visible) << ToString(c.Type);
        EXPECT_EQ(view->Type(), c.Type);
        if (c.Visible) {
            EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
            EXPECT_EQ(moving->ActiveSelf(), c.Type == TutorialType::Moving);
            EXPECT_EQ(tapping->ActiveSelf(), c.Type == TutorialType::Tapping);
        }
    }
}

TEST_F(TutorialTest, AShowDuringAHideFadeKeepsTheHint) {
    context->DispatchEvent(LevelEvents::Loaded);
    runtime.RunFrames(30);
    context->DispatchEvent(LevelEvents::Started);
    // 5 of the 15 fade frames: the hint is partly faded and still active.
    runtime.RunFrames(5);
    EXPECT_LT(view->Alpha(), 1.0f);
    // A quick restart: the hint comes back and stays, though the hide's fade had not ended.
    context->DispatchEvent(LevelEvents::Restart);
    // Well past the 10 frames the fade had left, so a hide that still ran to its end would show up
    // here.
    runtime.RunFrames(40);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
}

TEST_F(TutorialTest, TheMovingHandSwingsOnUnscaledTime) {
    context->DispatchEvent(LevelEvents::Loaded);
    // With scaled time stopped, only a hand driven by unscaled time can move.
    Engine::Time::SetTimeScale(0.0f);
    float low = 0.0f, high = 0.0f;
    // 150 frames are 2.5 s, or 7.5 radians at speed 3: more than a full turn (about 6.28), so the
    // hand passes both extremes.
    for (int i = 0; i < 150; ++i) {
        runtime.RunFrame();
        const float x = view->_movingHandTransform->GetTransform().LocalPosition().x;
        EXPECT_NEAR(x, 100.0f * std::sin(Engine::Time::UnscaledTime() * 3.0f), 1e-3f);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // The scale is set through a static call, not on the fixture, so it is put back before the
    // test ends.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_LT(low, -90.0f);
    EXPECT_GT(high, 90.0f);
}

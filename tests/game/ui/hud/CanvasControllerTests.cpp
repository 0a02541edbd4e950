#include "engine/app/Runtime.h"
#include "engine/scene/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/ui/hud/CanvasController.h"
#include "game/ui/kit/HidableObject.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

class PressProbe : public Corvane::Essence::Controller {
public:
    explicit PressProbe(int* presses) {
        AddListener(GameEvents::CanvasPressed, Corvane::Signals::Callback<>([presses] { ++*presses; }));
    }
};

// The game canvas as "Main" builds it: a full-screen invisible tap zone under the canvas view,
// pressed through the engine's input.
class CanvasControllerTest : public ::testing::Test {
protected:
    CanvasControllerTest() {
        Engine::Screen::SetSize(540, 960);
        Engine::GameObject* object = Engine::GameObject::Create("GameCanvas");
        auto* canvas = object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject* zone = Engine::GameObject::Create("TapZone", &object->GetTransform());
        auto* image = zone->AddComponent<Engine::Image>();
        image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        image->GetRectTransform().SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
        image->GetRectTransform().SetSizeDelta(Engine::Vector2(0.0f));
        view = object->AddComponent<CanvasView>();
        view->_canvas = Engine::Handle<Engine::Canvas>(canvas);
        view->_button = Engine::Handle<CanvasTapButton>(zone->AddComponent<CanvasTapButton>());
        context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<CanvasController>(*view));
        context->Add(std::make_shared<PressProbe>(&presses));
        context->Initialize();
        Engine::UiSystem::Current().SetInputSource(nullptr);
        runtime.RunFrame();
    }
    // Down and up at a point of the screen, as a finger or the mouse.
    void Tap(Engine::Vector2 point) {
        auto& input = Engine::InputSystem::Current();
        input.QueueMouseButton(0, true, point);
        runtime.RunFrame();
        input.QueueMouseButton(0, false, point);
        runtime.RunFrame();
    }

    Engine::Runtime runtime;
    CanvasView* view = nullptr;
    FlowTest::Context* context = nullptr;
    int presses = 0;
};

TEST_F(CanvasControllerTest, APressAnywhereWhileTheZoneShowsIsACanvasPress) {
    Tap({270, 480});
    Tap({5, 950});
    EXPECT_EQ(presses, 2);
}

TEST_F(CanvasControllerTest, TheZoneHidesWhileTheRunGoesOnAndShowsForTheNextStart) {
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_FALSE(view->IsButtonShown());
    Tap({270, 480});
    EXPECT_EQ(presses, 0);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_TRUE(view->IsButtonShown());
    Tap({270, 480});
    EXPECT_EQ(presses, 1);
    context->DispatchEvent(LevelEvents::Started);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_TRUE(view->IsButtonShown());
}

TEST_F(CanvasControllerTest, TheViewsPressedSignalAloneIsEnough) {
    view->Pressed.Invoke();
    EXPECT_EQ(presses, 1);
}

// What a kit button is to the pointer: a press handler.
class PressTaker : public Engine::Behaviour<PressTaker>, public Engine::IPointerDownHandler {
public:
    PressTaker() = default;
    PressTaker(const PressTaker&) : PressTaker() {}
    void OnPointerDown(Engine::PointerEventData&) override { ++Presses; }
    int Presses = 0;
};

// A HUD button over the zone as the HUD builds one: a cell that pops in from scale 0 with a
// canvas group that keeps input off while it moves, and a tappable image filling the cell (with
// a press handler when it is a button, a mere picture otherwise).
// 200 x 200 canvas units at (0, 300) from the centre: screen (220..320, 580..680) at 540 x 960.
HidableObject* AddPoppingButton(CanvasView& view, bool button) {
    Engine::GameObject* cell = Engine::GameObject::Create("Button", &view.GetTransform());
    auto& rect = Engine::RectTransform::Of(*cell);
    rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    rect.SetSizeDelta(Engine::Vector2(200.0f));
    rect.SetAnchoredPosition(Engine::Vector2(0.0f, 300.0f));
    auto* hidable = cell->AddComponent<HidableObject>();
    hidable->_canvasGroup = cell->AddComponent<Engine::CanvasGroup>();
    auto* pop = cell->AddComponent<Corvane::Animation::TweenScale>();
    pop->SetTarget(&cell->GetTransform());
    pop->SetValue(0.0f, 1.0f);
    pop->SetTimings(1.0f, 0.0f);
    hidable->_showTween = pop;
    Engine::GameObject* circle = Engine::GameObject::Create("Circle", &cell->GetTransform());
    auto* image = circle->AddComponent<Engine::Image>();
    image->GetRectTransform().SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    image->GetRectTransform().SetSizeDelta(Engine::Vector2(0.0f));
    if (button) circle->AddComponent<PressTaker>();
    cell->SetActive(false);
    return hidable;
}

// A tap on a HUD button that is still popping in (or out) and takes no input yet used to fall
// through to the zone and start the run.
TEST_F(CanvasControllerTest, ATapOnAButtonThatStillPopsInOrOutStartsNothing) {
    struct Case {
        const char* name;
        bool button;
        bool hideAfterShow; // tap while it pops out again
        Engine::Vector2 point;
        int presses;
    };
    const Case cases[] = {
        {"popping in, on its centre", true, false, {270, 630}, 0},
        {"popping in, near its corner", true, false, {225, 675}, 0},
        {"popping in, beside it", true, false, {270, 400}, 1},
        {"popping out, on its centre", true, true, {270, 630}, 0},
        {"a picture popping in, no button", false, false, {270, 630}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses = 0;
        HidableObject* button = AddPoppingButton(*view, c.button);
        button->PlayShowAnimation();
        if (c.hideAfterShow) {
            for (int i = 0; i < 90 && button->IsShowing(); ++i) runtime.RunFrame();
            ASSERT_FALSE(button->IsShowing());
            button->PlayHideAnimation();
        }
        runtime.RunFrame();
        ASSERT_TRUE(button->IsShowing() || button->IsHiding());
        Tap(c.point);
        EXPECT_EQ(presses, c.presses);
        Engine::Object::DestroyImmediate(&button->GetGameObject());
    }
}

TEST_F(CanvasControllerTest, OnceTheButtonHasPoppedInItTakesTheTapAndTheZoneAroundItStillStarts) {
    HidableObject* button = AddPoppingButton(*view, true);
    button->PlayShowAnimation();
    for (int i = 0; i < 90 && button->IsShowing(); ++i) runtime.RunFrame();
    ASSERT_FALSE(button->IsShowing());
    Tap({270, 630});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(button->GetComponentInChildren<PressTaker>()->Presses, 1);
    Tap({270, 400});
    EXPECT_EQ(presses, 1);
}

} // namespace

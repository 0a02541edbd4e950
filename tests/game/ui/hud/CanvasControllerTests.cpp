#include "engine/app/Runtime.h"
#include "engine/scene/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/CanvasController.h"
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

} // namespace

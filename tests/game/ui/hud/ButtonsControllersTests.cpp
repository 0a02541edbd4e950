/*
 * Exercises HUD buttons, a button row and a loader overlay by building small object trees in code
 * and calling them directly, with no frame run. The two controller tests share one order: create
 * the runtime, wire the views, add the controllers to a FlowTest::Context, then call Initialize.
 * After that, pointer calls and activation changes are expected to take effect at once. The loader
 * test needs no context and works on the component alone.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/GameEvents.h"
#include "game/ui/hud/ButtonsFeedbackController.h"
#include "game/ui/hud/ButtonsLayoutController.h"
#include "game/ui/hud/ButtonsLayoutView.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/kit/LayoutButton.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/kit/SimpleLayout.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

// Animation is switched off because these tests run no frames in which one could play.
SimpleButton* MakeButton(const char* name, Engine::Transform* parent = nullptr) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* button = object->AddComponent<SimpleButton>();
    button->_background = object->AddComponent<Engine::Image>();
    button->_enableAnimation = false;
    return button;
}

// A full click is a down followed by an up with the same event data, whose Dragging flag keeps its
// default. The drag case below sends the same pair with the flag set.
void Click(SimpleButton& button) {
    Engine::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
}

// Listens for the game event, not for the buttons, so it counts a press only if something in the
// same context has turned it into GameEvents::Click.
class ClickCounter : public Corvane::Essence::Controller {
public:
    ClickCounter() {
        AddListener(GameEvents::Click, Corvane::Signals::Callback<>([this] { ++Clicks; }));
    }
    int Clicks = 0;
};

TEST(ButtonsFeedbackController, EveryListedButtonsClickIsAGameClickAndLaterButtonsAreNotHeard) {
    Engine::Runtime runtime;
    SimpleButton* a = MakeButton("A");
    SimpleButton* b = MakeButton("B");
    auto* context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
    auto counter = std::make_shared<ClickCounter>();
    // The list holds just these two buttons and is not extended later, so the clone made below is
    // not in it.
    context->Add(std::make_shared<ButtonsFeedbackController>(std::make_shared<std::vector<SimpleButton*>>(std::vector<SimpleButton*>{a, b})));
    context->Add(counter);
    context->Initialize();
    Click(*a);
    Click(*b);
    EXPECT_EQ(counter->Clicks, 2);
    // A list item made from a template after the binding.
    SimpleButton* later = Engine::Object::Instantiate(*a);
    Click(*later);
    // Still 2: cloning a listed button does not carry its click binding over to the copy.
    EXPECT_EQ(counter->Clicks, 2);
    // A press alone, or a drag, is no click.
    Engine::PointerEventData drag;
    drag.Dragging = true;
    a->OnPointerDown(drag);
    a->OnPointerUp(drag);
    EXPECT_EQ(counter->Clicks, 2);
}

TEST(ButtonsLayoutController, ARowLaysItselfOutAgainWhenOneOfItsButtonsComesOrGoes) {
    Engine::Runtime runtime;
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    // The row stays inactive until its fields, children and hidden first cell are in place, so it
    // becomes active with the complete setup.
    row->SetActive(false);
    auto& rowRect = Engine::RectTransform::Of(*row);
    rowRect.SetSizeDelta({600.0f, 100.0f});
    auto* layout = row->AddComponent<SimpleLayout>();
    layout->_alignment = SimpleLayout::Alignment::Horizontal;
    layout->_childAlignment = Engine::TextAnchor::UpperLeft;
    layout->_rectTransform = &rowRect;
    layout->_spacing = 10.0f;
    auto* view = row->AddComponent<ButtonsLayoutView>();
    view->_layout = layout;
    std::vector<Engine::GameObject*> cells;
    for (const char* name : {"First", "Second", "Third"}) {
        Engine::GameObject* cell = Engine::GameObject::Create(name, &row->GetTransform());
        Engine::RectTransform::Of(*cell).SetSizeDelta({100.0f, 100.0f});
        // Children and buttons are filled in the same order, one of each per cell, so an index
        // means the same cell in both lists and in cells.
        layout->_children.emplace_back(&Engine::RectTransform::Of(*cell));
        view->_buttons.emplace_back(cell->AddComponent<LayoutButton>());
        cells.push_back(cell);
    }
    cells[0]->SetActive(false);
    row->SetActive(true);
    auto* context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
    context->Add(std::make_shared<ButtonsLayoutController>(std::make_shared<std::vector<ButtonsLayoutView*>>(std::vector<ButtonsLayoutView*>{view})));
    context->Initialize();
    // Redrawn at the start: the second button takes the first place.
    const float secondAtStart = Engine::RectTransform::Of(*cells[1]).AnchoredPosition().x;
    cells[0]->SetActive(true); // the first button comes back: the row makes room for it
    // No frame is run between the switch and the reading, so the new layout has to be in place
    // when SetActive returns. The check asks for a move to the right, not for an exact distance.
    EXPECT_GT(Engine::RectTransform::Of(*cells[1]).AnchoredPosition().x, secondAtStart);
    cells[0]->SetActive(false);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*cells[1]).AnchoredPosition().x, secondAtStart);
}

TEST(LoaderView, AShowWhileShownChangesNothingAndAHideWithoutTweensIsImmediate) {
    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("Loader");
    object->SetActive(false);
    auto* loader = object->AddComponent<LoaderView>();
    ILoaderView& overlay = *loader;
    overlay.PlayShowAnimation();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(loader->IsVisible);
    // Cleared by hand as a marker: the first show left it true, so a second show that did its work
    // again would set it back.
    loader->IsVisible = false;
    overlay.PlayShowAnimation(); // already shown: not replayed, IsVisible untouched
    EXPECT_FALSE(loader->IsVisible);
    // No tween was assigned and no frame follows, so the object must be inactive by the time this
    // call returns.
    overlay.PlayHideAnimation();
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace

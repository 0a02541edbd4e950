/*
 * Turns clicks on a fixed list of buttons into one game event. The raw pointers are kept as
 * handles, so a button destroyed before the controller is skipped when unsubscribing.
 */
#include "game/ui/hud/ButtonsFeedbackController.h"

#include "game/shell/events/GameEvents.h"

namespace Game {

using Events::GameEvents;

ButtonsFeedbackController::ButtonsFeedbackController(std::shared_ptr<std::vector<SimpleButton*>> buttons) {
    if (!buttons) return;
    _buttons.reserve(buttons->size());
    for (SimpleButton* button : *buttons) {
        if (!button) continue;
        button->Clicked().AddListener(this, &ButtonsFeedbackController::OnClicked);
        _buttons.emplace_back(button);
    }
}

ButtonsFeedbackController::~ButtonsFeedbackController() { Unsubscribe(); }

void ButtonsFeedbackController::OnDispose() { Unsubscribe(); }

// Runs from OnDispose and again from the destructor; the emptied list makes the second call do
// nothing.
void ButtonsFeedbackController::Unsubscribe() {
    for (const Engine::Handle<SimpleButton>& handle : _buttons)
        if (SimpleButton* button = handle.Get()) button->Clicked().RemoveListener(this, &ButtonsFeedbackController::OnClicked);
    _buttons.clear();
}

void ButtonsFeedbackController::OnClicked() { DispatchEvent(GameEvents::Click); }

} // namespace Game

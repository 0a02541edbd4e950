/*
 * Writes the level caption once per load and otherwise only shows or hides it, so a restart or a
 * closed popup brings back the text already set. The caption stays up when the run starts, as no
 * listener here reacts to that event.
 */
#include "game/ui/hud/level/LevelNumberController.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

LevelNumberController::LevelNumberController(LevelNumberView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<LocalizationService> localizationService)
    : _view(&view), _model(std::move(model)), _localizationService(std::move(localizationService)) {
    AddListener(LevelEvents::Loaded, this, &LevelNumberController::OnLoaded);
    AddListener(LevelEvents::Restart, this, &LevelNumberController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &LevelNumberController::Show);
    AddListener(LevelEvents::Completed, this, &LevelNumberController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &LevelNumberController::Hide);
}

void LevelNumberController::OnLoaded() {
    // The model counts levels from 0, so level 0 is captioned as 1. The text is set before Show,
    // so the old number does not appear first.
    if (LevelNumberView* view = _view.Get()) view->SetText(_localizationService->Format(LevelFormat, _model->LevelNumber() + 1));
    Show();
}

void LevelNumberController::Show() {
    // With the interface switched off in the model, a show request hides the caption instead.
    if (LevelNumberView* view = _view.Get()) view->SetVisibility(_model->IsEnabledUI);
}

void LevelNumberController::Hide() {
    if (LevelNumberView* view = _view.Get()) view->PlayHideAnimation();
}

} // namespace Game

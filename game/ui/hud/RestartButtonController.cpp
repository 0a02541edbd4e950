/*
 * Ties the restart button to the course of a run: the start may show it, and a load, a restart or
 * the win takes it away. A tap only dispatches the Restart event, which this controller also
 * listens to, so the button hides through the same path as for a restart from elsewhere. The build
 * check sits in the start handler alone; the listeners are registered in every build.
 */
#include "game/ui/hud/RestartButtonController.h"

#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"

namespace Game {

using Events::LevelEvents;

RestartButtonController::RestartButtonController(RestartButtonView& view, std::shared_ptr<GameModel> model)
    : _view(&view), _model(std::move(model)) {
    // The button begins hidden, before the first level event arrives.
    view.PlayHideAnimation();
    view.Clicked.AddListener(this, &RestartButtonController::OnClicked);
    AddListener(LevelEvents::Loaded, this, &RestartButtonController::HideAtOnce);
    AddListener(LevelEvents::Restart, this, &RestartButtonController::HideAtOnce);
    AddListener(LevelEvents::Started, this, &RestartButtonController::OnStarted);
    AddListener(LevelEvents::Completed, this, &RestartButtonController::OnCompleted);
}

RestartButtonController::~RestartButtonController() { Unsubscribe(); }

void RestartButtonController::OnDispose() { Unsubscribe(); }

// Reached from both OnDispose and the destructor, so it has to cope with a second call and with a
// view that is already gone.
void RestartButtonController::Unsubscribe() {
    if (RestartButtonView* view = _view.Get()) view->Clicked.RemoveListener(this, &RestartButtonController::OnClicked);
}

// No tween here, unlike at the win: the next attempt begins without the button fading over it.
void RestartButtonController::HideAtOnce() {
    if (RestartButtonView* view = _view.Get()) view->HideImmediately();
}

void RestartButtonController::OnStarted() {
    RestartButtonView* view = _view.Get();
    if (!view || !App::IsDevVersion()) return;
    // The interface switch is read at the start of the run, so changing it during the run does not
    // alter the button until the next start.
    if (_model->IsEnabledUI) {
        view->PlayShowAnimation();
    } else {
        // Kept for recordings: nothing shows, yet a tap at its place still restarts.
        view->ShowImmediately();
        // Set after the show, so that 0 is the last alpha written.
        view->SetAlpha(0.0f);
    }
}

void RestartButtonController::OnCompleted() {
    if (RestartButtonView* view = _view.Get()) view->PlayHideAnimation();
}

void RestartButtonController::OnClicked() { DispatchEvent(LevelEvents::Restart); }

} // namespace Game

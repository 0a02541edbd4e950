/*
 * Passes canvas presses on as a game event and switches the tap zone with the level events. The
 * view is held by handle, so each call does nothing once the canvas is gone.
 */
#include "game/ui/hud/CanvasController.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

CanvasController::CanvasController(CanvasView& view) : _view(&view) {
    view.Pressed.AddListener(this, &CanvasController::OnPressed);
    AddListener(LevelEvents::Loaded, this, &CanvasController::ShowButton);
    AddListener(LevelEvents::Restart, this, &CanvasController::ShowButton);
    AddListener(LevelEvents::Started, this, &CanvasController::HideButton);
}

CanvasController::~CanvasController() { Unsubscribe(); }

void CanvasController::OnDispose() { Unsubscribe(); }

// Called from OnDispose and the destructor. Only the view's own signal is removed here; the handle
// is not cleared, so the second call repeats the removal while the view lives.
void CanvasController::Unsubscribe() {
    if (CanvasView* view = _view.Get()) view->Pressed.RemoveListener(this, &CanvasController::OnPressed);
}

void CanvasController::OnPressed() { DispatchEvent(GameEvents::CanvasPressed); }

void CanvasController::ShowButton() {
    if (CanvasView* view = _view.Get()) view->ShowButton();
}

void CanvasController::HideButton() {
    if (CanvasView* view = _view.Get()) view->HideButton();
}

} // namespace Game

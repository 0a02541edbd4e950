/*
 * Connects each row's LayoutChanged to that same row's RedrawLayout and breaks the connection on
 * disposal or destruction.
 */
#include "game/ui/hud/ButtonsLayoutController.h"

namespace Game {

ButtonsLayoutController::ButtonsLayoutController(std::shared_ptr<std::vector<ButtonsLayoutView*>> views) {
    if (!views) return;
    _views.reserve(views->size());
    for (ButtonsLayoutView* view : *views) {
        if (!view) continue;
        // The view is both sender and listener, so removal must name the view too, not this
        // controller.
        view->LayoutChanged.AddListener(view, &ButtonsLayoutView::RedrawLayout);
        _views.emplace_back(view);
    }
}

ButtonsLayoutController::~ButtonsLayoutController() { Unsubscribe(); }

// Rows are drawn once here, without waiting for a first change signal.
void ButtonsLayoutController::OnInitialized() {
    for (const Engine::Handle<ButtonsLayoutView>& handle : _views)
        if (ButtonsLayoutView* view = handle.Get()) view->RedrawLayout();
}

void ButtonsLayoutController::OnDispose() { Unsubscribe(); }

void ButtonsLayoutController::Unsubscribe() {
    for (const Engine::Handle<ButtonsLayoutView>& handle : _views)
        if (ButtonsLayoutView* view = handle.Get()) view->LayoutChanged.RemoveListener(view, &ButtonsLayoutView::RedrawLayout);
    _views.clear();
}

} // namespace Game

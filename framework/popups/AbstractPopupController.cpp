/*
 * Closes a popup at once or after an awaited animation; both ways end in HideInternal, between
 * OnHide and OnHidden. Errors from the animation are caught, so the closing steps still run.
 */
#include "framework/popups/AbstractPopupController.h"

#include "engine/routines/CancellationToken.h"
#include "engine/scene/GameObject.h"

#include <exception>

namespace Corvane::Popups {

AbstractPopupController::AbstractPopupController(Engine::Component& popupView) : _popupView(&popupView) {}

void AbstractPopupController::Request(Engine::AnyRef data) {
    (void)data;
    _state = PopupState::Requested;
}

void AbstractPopupController::HidePopup() {
    if (_state == PopupState::Closed) return;
    OnHide.Invoke(_type);
    HideInternal();
    // Raised only once the state is Closed, because the manager answers it by dropping a Closed
    // head and showing the next popup.
    OnHidden.Invoke(_type);
}

void AbstractPopupController::HidePopup(Engine::Routine animationCoroutine) {
    if (_state == PopupState::Closed) return;
    StartCoroutine(HideRoutine(std::move(animationCoroutine)));
}

Engine::Routine AbstractPopupController::HideRoutine(Engine::Routine animationCoroutine) {
    OnHide.Invoke(_type);
    // A failing animation must not leave the popup on screen holding the queue for ever.
    try {
        co_await std::move(animationCoroutine);
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        LogError(std::string("Hide animation failed: ") + e.what());
    } catch (...) {
        LogError("Hide animation failed.");
    }
    // This also stops the running routine, which still finishes its current step, so OnHidden
    // follows; a co_await between the two lines would lose it.
    HideInternal();
    OnHidden.Invoke(_type);
}

void AbstractPopupController::HideInternal() {
    StopAllCoroutines();
    OnPopupHidden();
    if (Engine::Component* view = _popupView.Get()) {
        view->StopAllCoroutines();
        view->GetGameObject().SetActive(false);
    }
    _state = PopupState::Closed;
}

} // namespace Corvane::Popups

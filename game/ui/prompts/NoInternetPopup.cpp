/*
 * Passes the retry click from the button through the view's RetryClicked signal to the controller,
 * which hides the popup only if the network is reachable at that moment.
 */
#include "game/ui/prompts/NoInternetPopup.h"

#include "engine/native/NativeBridge.h"
#include "game/ui/kit/SimpleButton.h"

namespace Game {

void NoInternetPopupView::Awake() {
    // Guards against wiring twice; a clone starts with the flag unset because the copy constructor
    // does not copy it.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _retryButton.Get()) button->Clicked().AddListener(this, &NoInternetPopupView::OnRetry);
}

void NoInternetPopupView::OnDestroy() {
    if (SimpleButton* button = _retryButton.Get()) button->Clicked().RemoveListener(this, &NoInternetPopupView::OnRetry);
}

void NoInternetPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _retryButton = map.Remap(_retryButton);
}

NoInternetPopupController::NoInternetPopupController(NoInternetPopupView& view) : BasePopupController(view), _view(&view) {
    view.RetryClicked.AddListener(this, &NoInternetPopupController::OnRetry);
}

NoInternetPopupController::~NoInternetPopupController() { Unsubscribe(); }
void NoInternetPopupController::OnDispose() { Unsubscribe(); }

// Called on disposal and again on destruction; the handle check covers a view that was destroyed
// first.
void NoInternetPopupController::Unsubscribe() {
    if (NoInternetPopupView* view = _view.Get()) view->RetryClicked.RemoveListener(this, &NoInternetPopupController::OnRetry);
}

void NoInternetPopupController::OnPopupShown() {
    if (NoInternetPopupView* view = _view.Get()) view->PlayShowAnimation();
}

void NoInternetPopupController::OnRetry() {
    // Reachability is read only on a press: if the network returns by itself, the popup stays
    // until the next retry. An offline press changes nothing and can be repeated.
    if (!IsPopupShown() || !Engine::NativeBridge::IsInternetReachable()) return;
    NoInternetPopupView* view = _view.Get();
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
}

} // namespace Game

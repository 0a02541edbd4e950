/*
 * Waits on screen for a rewarded video to become ready. Showing the popup starts LoadingRoutine,
 * which polls the service once a frame; it ends by handing the request on, or a cancel stops it
 * and reports failure. The view turns its button's click into CancelClicked, which the controller
 * listens to from construction until dispose or destruction.
 */
#include "game/ui/popups/level/AdLoaderPopup.h"

#include "engine/routines/Waits.h"
#include "game/ui/kit/TextButton.h"

#include <functional>
#include <utility>

namespace Game {

void AdLoaderPopupView::Awake() {
    // A repeated Awake must not add the listener twice, or one click would cancel twice. The copy
    // constructor leaves the flag out, so a clone starts unwired and connects its own button.
    if (_isWired) return;
    _isWired = true;
    if (TextButton* button = _cancelButton.Get()) button->Clicked().AddListener(this, &AdLoaderPopupView::OnCancel);
}

void AdLoaderPopupView::OnDestroy() {
    if (TextButton* button = _cancelButton.Get()) button->Clicked().RemoveListener(this, &AdLoaderPopupView::OnCancel);
}

void AdLoaderPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _cancelButton = map.Remap(_cancelButton);
}

AdLoaderPopupController::AdLoaderPopupController(AdLoaderPopupView& view, std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                                 std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _rewardedVideoService(std::move(rewardedVideoService)), _answers(std::move(answers)) {
    view.CancelClicked.AddListener(this, &AdLoaderPopupController::OnCancelClicked);
}

AdLoaderPopupController::~AdLoaderPopupController() { Unsubscribe(); }
void AdLoaderPopupController::OnDispose() { Unsubscribe(); }

void AdLoaderPopupController::Unsubscribe() {
    // Runs from both the dispose and the destructor, and the view may be gone by then, hence the
    // look-up through the handle.
    if (AdLoaderPopupView* view = _view.Get()) view->CancelClicked.RemoveListener(this, &AdLoaderPopupController::OnCancelClicked);
}

void AdLoaderPopupController::OnPopupShown(const AdLoaderPopupData&) {
    if (AdLoaderPopupView* view = _view.Get()) view->PlayShowAnimation();
    StartCoroutine(LoadingRoutine());
    if (_answers && _answers->Ask(Type()) == StandInAnswer::Decline) {
        std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
        // The lambda captures nothing and takes its values as parameters: these are copied into
        // the coroutine's frame, while captures would go with the temporary lambda at the first
        // suspension. The weak pointer tells whether the controller still exists before self is
        // used.
        StartCoroutine([](AdLoaderPopupController* self, std::weak_ptr<Corvane::Essence::Controller> life) -> Engine::Routine {
            Engine::NextFrame frame;
            co_await frame;
            if (!life.expired()) self->OnCancelClicked();
        }(this, life));
    }
}

Engine::Routine AdLoaderPopupController::LoadingRoutine() {
    Engine::NextFrame first;
    // The first check comes a frame after the show, even if a video is ready by then.
    co_await first;
    while (IsPopupShown()) {
        if (_rewardedVideoService->IsVideoReady()) {
            // The data goes with this showing: keep it while the request is handed on.
            std::shared_ptr<AdLoaderPopupData> data = _popupData;
            HidePopup();
            // The callback is handed to the service and not called here; co_return then ends the
            // polling, so the request goes out once per showing.
            if (data) _rewardedVideoService->ShowRewardedVideo(data->Trigger, data->OnSuccess);
            co_return;
        }
        Engine::NextFrame frame;
        co_await frame;
    }
}

void AdLoaderPopupController::OnCancelClicked() {
    if (!IsPopupShown()) return;
    std::shared_ptr<AdLoaderPopupData> data = _popupData;
    // Polling stops before the hide begins, otherwise a video turning ready during the hide
    // animation could still be requested after the cancel.
    StopAllCoroutines();
    if (AdLoaderPopupView* view = _view.Get()) {
        HidePopup(view->HideCoroutine());
    } else {
        HidePopup();
    }
    // The data was copied before the hide, so the callback is still at hand. It is called once the
    // hide has been started, without waiting for the animation to end.
    if (data && data->OnSuccess) data->OnSuccess(false);
}

} // namespace Game

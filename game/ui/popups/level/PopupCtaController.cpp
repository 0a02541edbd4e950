/*
 * Turns a click on the video button into Success, at once or after a watched rewarded video, and
 * reports the showing of a button that has ads on.
 */
#include "game/ui/popups/level/PopupCtaController.h"

#include "game/shell/events/GameEvents.h"

#include <utility>

namespace Game {

PopupCtaController::PopupCtaController(CtaButton& view, RewardedVideoTrigger trigger,
                                       std::shared_ptr<IRewardedVideoService> rewardedVideo)
    : _view(&view), _trigger(trigger), _rewardedVideo(std::move(rewardedVideo)) {
    view.Clicked().AddListener(this, &PopupCtaController::OnClicked);
    view.Showed().AddListener(this, &PopupCtaController::OnShowed);
}

PopupCtaController::~PopupCtaController() { Unsubscribe(); }
void PopupCtaController::OnDispose() { Unsubscribe(); }

void PopupCtaController::Unsubscribe() {
    if (CtaButton* view = _view.Get()) {
        view->Clicked().RemoveListener(this, &PopupCtaController::OnClicked);
        view->Showed().RemoveListener(this, &PopupCtaController::OnShowed);
    }
}

void PopupCtaController::OnClicked() {
    const CtaButton* view = _view.Get();
    // A view that is gone counts as ads off, so the click still succeeds.
    if (!view || !view->IsAdsEnabled()) {
        Success.Invoke();
        return;
    }
    // The video's answer can arrive after this controller is gone, so life is tested before any
    // member is touched. A video that was not watched ends without a signal.
    std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
    _rewardedVideo->ShowRewardedVideo(_trigger, [this, life](bool watched) {
        if (watched && !life.expired()) Success.Invoke();
    });
}

void PopupCtaController::OnShowed() {
    std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
    // The ads flag and the trigger are read one frame after the Showed signal, so values set right
    // after it still count.
    NextFrameCall([this, life] {
        if (life.expired()) return;
        const CtaButton* view = _view.Get();
        if (view && view->IsAdsEnabled()) DispatchEvent(Events::GameEvents::RewardedButtonShowed, std::string(ToString(_trigger)));
    });
}

} // namespace Game

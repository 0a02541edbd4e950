/*
 * Carries the close click from the view's CloseClicked signal, and a video's success from the
 * CtaButtonController, to the popup's controller. Both endings go through Hide, but only closing
 * dispatches LevelEvents::Next. The controller listens to the view from construction and to the
 * video button from OnInitialized; Unsubscribe undoes both.
 */
#include "game/ui/prompts/BonusPopup.h"

#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"

#include <utility>

namespace Game {

using Events::LevelEvents;

void BonusPopupView::Awake() {
    // Keeps a repeated Awake from adding the listener twice. The copy constructor leaves the flag
    // out, so a clone wires its own button.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _closeButton.Get()) button->Clicked().AddListener(this, &BonusPopupView::OnClose);
}

void BonusPopupView::OnDestroy() {
    if (SimpleButton* button = _closeButton.Get()) button->Clicked().RemoveListener(this, &BonusPopupView::OnClose);
}

void BonusPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _ctaButton = map.Remap(_ctaButton);
    _closeButton = map.Remap(_closeButton);
}

BonusPopupController::BonusPopupController(BonusPopupView& view, std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : BasePopupController(view), _view(&view), _rewardedVideoService(std::move(rewardedVideoService)) {
    view.CloseClicked.AddListener(this, &BonusPopupController::OnClose);
}

BonusPopupController::~BonusPopupController() { Unsubscribe(); }
void BonusPopupController::OnDispose() { Unsubscribe(); }

// Reached from both OnDispose and the destructor, so it has to stand being run twice, and also
// before OnInitialized has made the button controller.
void BonusPopupController::Unsubscribe() {
    if (BonusPopupView* view = _view.Get()) view->CloseClicked.RemoveListener(this, &BonusPopupController::OnClose);
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &BonusPopupController::OnSuccess);
}

void BonusPopupController::OnInitialized() {
    BonusPopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    if (!button) {
        LogError("The bonus popup has no video button.");
        return;
    }
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::Bonus, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &BonusPopupController::OnSuccess);
}

void BonusPopupController::OnPopupShown() {
    if (BonusPopupView* view = _view.Get()) view->PlayShowAnimation();
}

void BonusPopupController::OnSuccess() {
    if (!IsPopupShown()) return;
    Hide();
}

void BonusPopupController::OnClose() {
    // A click that arrives while the popup is not shown must not skip a level.
    if (!IsPopupShown()) return;
    Hide();
    // Dispatched as soon as hiding is requested, without waiting here for the hide animation.
    DispatchEvent(LevelEvents::Next);
}

// Without a view there is nothing to animate, so the popup is hidden directly.
void BonusPopupController::Hide() {
    BonusPopupView* view = _view.Get();
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
}

} // namespace Game

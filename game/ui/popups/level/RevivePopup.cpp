#include "game/ui/popups/level/RevivePopup.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"

#include <utility>

namespace Game {

using Events::LevelEvents;

// --- view ---

void RevivePopupView::Awake() {
    // The copy constructor does not copy this flag, so a clone wires its own button, while a
    // repeated Awake adds no second listener.
    if (_isWired) return;
    _isWired = true;
    if (TextButton* button = _buttonCancel.Get()) button->Clicked().AddListener(this, &RevivePopupView::OnCancel);
}

void RevivePopupView::OnDestroy() {
    if (TextButton* button = _buttonCancel.Get()) button->Clicked().RemoveListener(this, &RevivePopupView::OnCancel);
}

// A fresh copy still holds the original's handles. Remap has to run before the clone's Awake, or
// the clone would listen to the original's decline button.
void RevivePopupView::OnCloned(const Engine::CloneMap& map) {
    _animator = map.Remap(_animator);
    _buttonRevive = map.Remap(_buttonRevive);
    _buttonCancel = map.Remap(_buttonCancel);
}

Engine::Routine RevivePopupView::ShowCoroutine() {
    // An earlier showing that ran to its end left the button disabled.
    if (CtaButton* button = _buttonRevive.Get()) button->SetEnabled(true);
    GetGameObject().SetActive(true);
    Tween* animator = _animator.Get();
    if (!animator) co_return; // no animation: the offer lasts until an answer
    Engine::Routine play = animator->AnimationCoroutine();
    co_await std::move(play);
    // The offer is over: declining is the only way on.
    if (CtaButton* button = _buttonRevive.Get()) button->SetEnabled(false);
}

void RevivePopupView::SetButtonText(const std::string& text) {
    if (CtaButton* button = _buttonRevive.Get()) button->SetText(text, false);
}

// --- controller ---

RevivePopupController::RevivePopupController(RevivePopupView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                             std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _model(std::move(model)), _rewardedVideoService(std::move(rewardedVideoService)),
      _answers(std::move(answers)) {
    view.CancelClicked.AddListener(this, &RevivePopupController::OnCancel);
}

RevivePopupController::~RevivePopupController() { Unsubscribe(); }
void RevivePopupController::OnDispose() { Unsubscribe(); }

void RevivePopupController::Unsubscribe() {
    if (RevivePopupView* view = _view.Get()) view->CancelClicked.RemoveListener(this, &RevivePopupController::OnCancel);
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &RevivePopupController::OnRevive);
}

void RevivePopupController::OnInitialized() {
    RevivePopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    if (!button) {
        LogError("The revive popup has no revive button.");
        return;
    }
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::ReviveOnTrack, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &RevivePopupController::OnRevive);
}

void RevivePopupController::OnPopupShown() {
    const bool inBattle = _model->LevelState == LevelState::FailedInBattle;
    if (_ctaButtonController) {
        // The trigger given at construction is only a start value; each showing replaces it.
        // Failing in battle on a boss level gives ReviveInBattle and "KILL BOSS!", in battle
        // elsewhere "BEAT THEM!", and outside battle ReviveOnTrack and "REVIVE", even on a boss
        // level.
        _ctaButtonController->SetTrigger(inBattle ? RewardedVideoTrigger::ReviveInBattle : RewardedVideoTrigger::ReviveOnTrack);
    }
    RevivePopupView* view = _view.Get();
    if (view) {
        StartCoroutine(view->ShowCoroutine());
        view->SetButtonText(!inBattle ? ReviveText : _model->IsBossLevel() ? KillBossText : BeatThemText);
    }
    const StandInAnswer answer = _answers ? _answers->Ask(Type()) : StandInAnswer::Wait;
    if (answer != StandInAnswer::Wait) {
        std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
        // The lambda captures nothing on purpose: the coroutine outlives the lambda object, and
        // captures would die with it, while parameters are copied into the coroutine's frame.
        StartCoroutine([](RevivePopupController* self, std::weak_ptr<Corvane::Essence::Controller> life, StandInAnswer answer) -> Engine::Routine {
            Engine::NextFrame frame;
            co_await frame;
            if (!life.expired()) self->Answer(answer);
        }(this, life, answer));
    }
}

void RevivePopupController::Answer(StandInAnswer answer) {
    if (!IsPopupShown()) return;
    if (answer == StandInAnswer::Decline) {
        OnCancel();
        return;
    }
    const RevivePopupView* view = _view.Get();
    const CtaButton* button = view ? view->GetCtaButton() : nullptr;
    // As a tap would: a disabled button (the offer ran out) does nothing.
    if (button && button->IsEnabled() && _ctaButtonController) _ctaButtonController->OnClicked();
}

void RevivePopupController::OnRevive() {
    // An answer that comes when the popup is no longer shown is dropped, so it cannot revive a
    // level that has already moved on.
    if (!IsPopupShown()) return;
    HidePopup();
    DispatchEvent(LevelEvents::Revive);
}

void RevivePopupController::OnCancel() {
    if (!IsPopupShown()) return;
    HidePopup();
    DispatchEvent(LevelEvents::Restart);
}

} // namespace Game

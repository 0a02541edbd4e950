/*
 * Offers an evolution before the fight and reports the player's choices as events; the squad
 * itself isn't changed here. The evolve button is driven by a CtaButtonController whose Success
 * leads to OnEvolve, while the view's FightClicked leads to OnFight, which hides the popup.
 * Whether the evolution is free depends on the level number and _isFirstTime, and is worked out
 * anew at each use. An automatic answer goes through the same two methods as the player's presses.
 */
#include "game/ui/popups/monsters/MonstersUpgradePopupController.h"

#include "engine/routines/Waits.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/kit/CtaButton.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::MonsterEvents;

MonstersUpgradePopupController::MonstersUpgradePopupController(MonstersUpgradePopupView& view, std::shared_ptr<GameModel> model,
                                                               std::shared_ptr<PlayerStateData> playerState,
                                                               std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                                               std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _model(std::move(model)), _playerState(std::move(playerState)),
      _rewardedVideoService(std::move(rewardedVideoService)), _answers(std::move(answers)) {
    view.FightClicked.AddListener(this, &MonstersUpgradePopupController::OnFight);
}

MonstersUpgradePopupController::~MonstersUpgradePopupController() { Unsubscribe(); }
void MonstersUpgradePopupController::OnDispose() { Unsubscribe(); }

void MonstersUpgradePopupController::Unsubscribe() {
    if (MonstersUpgradePopupView* view = _view.Get()) view->FightClicked.RemoveListener(this, &MonstersUpgradePopupController::OnFight);
    // Null until OnInitialized has run, and afterwards too if the view had no evolve button.
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &MonstersUpgradePopupController::OnEvolve);
}

void MonstersUpgradePopupController::OnInitialized() {
    MonstersUpgradePopupView* view = _view.Get();
    SimpleCtaButton* button = view ? view->EvolveButton() : nullptr;
    // Without the button no evolution can be bought, but the fight button still works, since it
    // was connected in the constructor.
    if (!button) {
        LogError("The monsters upgrade popup has no evolve button.");
        return;
    }
    _ctaButtonController =
        std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::UpgradeBeforeBattle, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &MonstersUpgradePopupController::OnEvolve);
}

// Level numbers start at 0 here, so this is true only on the first level and until OnEvolve clears
// the flag.
bool MonstersUpgradePopupController::IsFreeEvolution() const { return _playerState->LevelNumber() == 0 && _isFirstTime; }

void MonstersUpgradePopupController::OnPopupShown() {
    MonstersUpgradePopupView* view = _view.Get();
    const bool isFree = IsFreeEvolution();
    if (view) {
        view->SetFreeMode(isFree);
        view->PlayShowAnimation();
    }
    Refresh();
    LogInfo(std::string("Shown, ") + (isFree ? "free" : "for a video") +
            (_model->IsSquadCanBeUpgraded() ? ", the squad can grow" : ", the squad is full grown"));
    DispatchEvent(MonsterEvents::UpgradeStart);
    // With no answers object the result is Wait, and the popup stays open for the player.
    const StandInAnswer answer = _answers ? _answers->Ask(Type()) : StandInAnswer::Wait;
    if (answer == StandInAnswer::Wait) return;
    // Needs the controller to be owned by a shared pointer; otherwise this is already expired and
    // the answer would be dropped.
    std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
    // The values are passed as parameters, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the end of this statement.
    StartCoroutine([](MonstersUpgradePopupController* self, std::weak_ptr<Corvane::Essence::Controller> life,
                      StandInAnswer answer) -> Engine::Routine {
        Engine::NextFrame frame;
        co_await frame;
        // The controller may have gone during the frame's wait, so self is used only after this
        // check.
        if (!life.expired()) self->Answer(answer);
    }(this, life, answer));
}

void MonstersUpgradePopupController::Refresh() {
    if (MonstersUpgradePopupView* view = _view.Get()) view->SetEvolveEnabled(_model->IsSquadCanBeUpgraded());
}

void MonstersUpgradePopupController::OnEvolve() {
    if (!IsPopupShown()) return;
    if (!IsFreeEvolution()) {
        // The events go out before Refresh, so the button is set by what the model says
        // afterwards.
        Evolve();
        Refresh();
        return;
    }
    // The free evolution of the first level: used once, the button stays off for this showing.
    _isFirstTime = false;
    // Switched off directly, because Refresh would turn the button on again if the squad can still
    // grow.
    if (MonstersUpgradePopupView* view = _view.Get()) view->SetEvolveEnabled(false);
    Evolve();
}

void MonstersUpgradePopupController::Evolve() {
    DispatchEvent(MonsterEvents::Upgrade);
    DispatchEvent(GameEvents::EvolveButtonPressed);
}

// The hiding is started before UpgradeCompleted is sent, so listeners hear of it with the popup
// already on its way out.
void MonstersUpgradePopupController::OnFight() {
    if (!IsPopupShown()) return;
    MonstersUpgradePopupView* view = _view.Get();
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
    DispatchEvent(MonsterEvents::UpgradeCompleted);
}

// Decline, or Accept with the evolve button disabled, goes straight to the fight. Accept with a
// free evolution, or with no video service, evolves at once and then fights.
void MonstersUpgradePopupController::Answer(StandInAnswer answer) {
    if (!IsPopupShown()) return;
    const MonstersUpgradePopupView* view = _view.Get();
    if (answer == StandInAnswer::Accept && view && view->IsEvolveEnabled()) {
        if (IsFreeEvolution() || !_rewardedVideoService) {
            OnEvolve();
        } else {
            // The video first; whatever it gives, the fight goes on, so a run never waits here.
            std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
            _rewardedVideoService->ShowRewardedVideo(RewardedVideoTrigger::UpgradeBeforeBattle, [this, life](bool completed) {
                if (life.expired() || !IsPopupShown()) return;
                // Evolving has to come before the fight, because OnEvolve does nothing once the
                // popup is no longer shown.
                if (completed) OnEvolve();
                OnFight();
            });
            // The callback above calls OnFight itself; going on from here would start the fight
            // before the video ends.
            return;
        }
    }
    OnFight();
}

} // namespace Game

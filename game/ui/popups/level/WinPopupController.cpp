#include "game/ui/popups/level/WinPopupController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/animation/Tweener.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/RewardsButtons.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

namespace {

// The Part's single-precision product: 0.7 x 10 pays 7, where a double product would pay 6.
int64_t MultipliedAmount(float multiplier, int64_t rewards) {
    // A float holds whole numbers exactly only up to 16777216, so a larger reward may be rounded
    // here before it is multiplied.
    const float product = multiplier * static_cast<float>(rewards);
    // The cast drops the fraction: 1.5 x 5 is 7.5 and pays 7.
    return static_cast<int64_t>(product);
}

} // namespace

WinPopupController::WinPopupController(WinPopupView& view, std::shared_ptr<WinPopupSettings> settings,
                                       std::shared_ptr<PlayerStateData> playerState,
                                       std::shared_ptr<LocalizationService> localizationService,
                                       std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                       std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _settings(std::move(settings)), _playerState(std::move(playerState)),
      _localizationService(std::move(localizationService)), _rewardedVideoService(std::move(rewardedVideoService)),
      _answers(std::move(answers)) {
    view.CtaPressed.AddListener(this, &WinPopupController::OnCtaPressed);
    view.ClaimClicked.AddListener(this, &WinPopupController::OnClaimClicked);
}

WinPopupController::~WinPopupController() { Unsubscribe(); }

void WinPopupController::OnDispose() { Unsubscribe(); }

void WinPopupController::Unsubscribe() {
    if (WinPopupView* view = _view.Get()) {
        view->CtaPressed.RemoveListener(this, &WinPopupController::OnCtaPressed);
        view->ClaimClicked.RemoveListener(this, &WinPopupController::OnClaimClicked);
    }
    // The child controller is shared and may outlive this one, so its link back is cut here too.
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &WinPopupController::OnCtaSuccess);
}

void WinPopupController::OnInitialized() {
    WinPopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    // Without the button no child controller is made, and later code has to test
    // _ctaButtonController before using it.
    if (!button) {
        LogError("The win popup has no multiplied claim button.");
        return;
    }
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::CoinsDoubled, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &WinPopupController::OnCtaSuccess);
}

int64_t WinPopupController::MultipliedRewards() const {
    // The label and the payment both take their amount from here, so they agree as long as the
    // multiplier does not move in between.
    return _popupData ? MultipliedAmount(_multiplier, _popupData->Rewards) : 0;
}

void WinPopupController::OnPopupShown(const WinPopupData& data) {
    // The controller is reused between showings, so the flags of the last claim and gauge are
    // cleared before anything else starts.
    _isClaiming = false;
    _isGaugeActive = false;
    _multiplier = data.Multiplier;
    UpdateRewards();
    InitGauge(data);
    WinPopupView* view = _view.Get();
    if (view) {
        // Level numbers count from 0 in the data and from 1 on the panel: 0 is shown as 1.
        view->SetLevelNumber(_localizationService->Format(LevelFormat, data.LevelNumber + 1));
        view->SetDefaultRewards(data.Rewards, _settings->RewardsFormatter);
        // The first level, number 0, never has ads on its button, even when ads are available.
        view->SetAdsEnabled(data.LevelNumber > 0 && data.IsAdsAvailable);
        view->SetChestVisibility(data.LevelType == LevelType::Bonus);
        // Undoes the lock that ClaimRoutine put on the panel in an earlier showing.
        view->SetInteractable(true);
        view->Show();
    }
    DispatchEvent(GameEvents::WinPopupShown);
    const StandInAnswer answer = _answers ? _answers->Ask(Type()) : StandInAnswer::Wait;
    if (answer != StandInAnswer::Wait) {
        std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
        // The values are passed as parameters because the coroutine's frame keeps copies of them;
        // captures would be lost with the temporary lambda while the coroutine waits for its
        // frame.
        StartCoroutine([](WinPopupController* self, std::weak_ptr<Corvane::Essence::Controller> life, StandInAnswer answer) -> Engine::Routine {
            Engine::NextFrame frame;
            co_await frame;
            if (!life.expired()) self->Answer(answer);
        }(this, life, answer));
    }
}

void WinPopupController::Answer(StandInAnswer answer) {
    if (!IsPopupShown() || _isClaiming) return;
    WinPopupView* view = _view.Get();
    CtaButton* cta = view ? view->GetCtaButton() : nullptr;
    const bool plainShown = view && view->_buttonClaim.Get() && view->_buttonClaim.Get()->GetGameObject().ActiveSelf();
    // A decline needs the plain claim button to be active. While it is hidden, a decline falls
    // through to the multiplied claim, the one choice then on screen.
    if (answer == StandInAnswer::Decline && plainShown) {
        OnClaimClicked();
        return;
    }
    // As a finger would: the press stops the gauge, the click asks for the video.
    OnCtaPressed();
    if (cta && _ctaButtonController) _ctaButtonController->OnClicked();
}

void WinPopupController::OnPopupHidden() {
    _isGaugeActive = false;
    DispatchEvent(GameEvents::WinPopupHidden);
}

void WinPopupController::UpdateRewards() {
    WinPopupView* view = _view.Get();
    if (!view || !_popupData) return;
    view->SetMultipliedRewards(_localizationService->Format(ClaimFormat, _multiplier), MultipliedRewards(), _settings->RewardsFormatter);
}

void WinPopupController::InitGauge(const WinPopupData& data) {
    WinPopupView* view = _view.Get();
    // The limit is inclusive and uses the 0-based number: with a limit of 3, the level shown as 4
    // is the first with a gauge.
    const bool hasGauge = data.LevelNumber >= _settings->GaugeAvailableFromLevel && data.IsAdsAvailable;
    if (view) view->SetGaugeEnabled(hasGauge);
    if (hasGauge) StartCoroutine(GaugeRoutine());
    // The count-up runs with or without a gauge.
    StartCoroutine(RewardsRoutine(data.Rewards));
}

Engine::Routine WinPopupController::GaugeRoutine() {
    Engine::NextFrame first;
    co_await first;
    _isGaugeActive = true;
    // The loop ends by itself once the popup is no longer shown or the flag is cleared by a press
    // or by hiding. _multiplier then keeps the last wedge's value for the claim.
    while (IsPopupShown() && _isGaugeActive) {
        // The swing follows the game clock, not the popup's age.
        const float angle = _settings->GaugeMaxAngle * std::sin(Engine::Time::GameTime() * _settings->GaugeSpeed);
        if (WinPopupView* view = _view.Get()) view->SetGaugeArrowAngle(angle);
        const float multiplier = _settings->GetGaugeMultiplier(angle);
        // The claim's label and amount change only when the arrow enters another wedge.
        if (multiplier != _multiplier) {
            _multiplier = multiplier;
            UpdateRewards();
        }
        Engine::NextFrame frame;
        co_await frame;
    }
}

Engine::Routine WinPopupController::RewardsRoutine(int64_t rewards) {
    if (WinPopupView* view = _view.Get()) view->SetScore(0, _settings->RewardsFormatter);
    Engine::WaitForSeconds delay(_settings->ScoreTweenDelay);
    co_await delay;
    // A count-up of no length makes no step: the score stays 0.
    if (_settings->ScoreTweenDuration <= 0.0f) co_return;
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(_settings->ScoreTweenDuration, [this, rewards](float progress) {
        const double share = std::clamp(progress, 0.0f, 1.0f);
        // The share is computed in double and cut to a whole number: half of 75 shows 37. The
        // clamp makes a final progress of 1 or more land exactly on the full reward.
        if (WinPopupView* view = _view.Get()) view->SetScore(static_cast<int64_t>(share * static_cast<double>(rewards)), _settings->RewardsFormatter);
        DispatchEvent(GameEvents::CounterTick);
    });
    co_await std::move(tween);
}

// Nothing sets the flag again during this showing, so the multiplier stays fixed while the video
// plays, and also if it is not watched to the end.
void WinPopupController::OnCtaPressed() { _isGaugeActive = false; }

void WinPopupController::OnCtaSuccess() {
    if (!_popupData) return;
    const WinPopupView* view = _view.Get();
    // The amount is fixed now and passed by value, so the claim does not depend on the multiplier
    // afterwards.
    Claim(MultipliedRewards(), view ? view->ClaimXButtonPosition() : Engine::Vector3(0.0f));
}

void WinPopupController::OnClaimClicked() {
    if (!_popupData) return;
    const WinPopupView* view = _view.Get();
    Claim(_popupData->Rewards, view ? view->ClaimButtonPosition() : Engine::Vector3(0.0f));
}

void WinPopupController::Claim(int64_t amount, Engine::Vector3 position) {
    // One claim per showing: the canvas group stops further taps, this stops a second answer.
    if (!IsPopupShown() || _isClaiming) return;
    // Set before the coroutine starts and cleared only by the next showing, so a second tap or
    // answer during the hide delay pays nothing.
    _isClaiming = true;
    StartCoroutine(ClaimRoutine(amount, position));
}

Engine::Routine WinPopupController::ClaimRoutine(int64_t amount, Engine::Vector3 position) {
    if (WinPopupView* view = _view.Get()) view->SetInteractable(false);
    // The gems are added before the delay, so the player has them even if the popup goes away
    // while waiting.
    _playerState->IncreaseGemsCount(GemsIncreasedData(amount, position, GemsChangerGroupType::Core, GemsChangerId::Win));
    Engine::WaitForSeconds delay(_settings->HideDelay);
    co_await delay;
    // The popup is hidden before Next is dispatched, so listeners start the next level with this
    // popup already told to close.
    HidePopup();
    DispatchEvent(LevelEvents::Next);
}

} // namespace Game

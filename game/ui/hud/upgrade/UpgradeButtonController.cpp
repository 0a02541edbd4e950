/*
 * Keeps an upgrade button in step with the gems balance, the upgrade level and the availability of
 * ads, and carries out the purchase. Game events and the view's Showed signal lead to
 * RefreshState, which works out the button state, counter and hand from the model. A click pays
 * with gems or plays a video, and both ways end in DoUpgrade. The _alive flag guards the video
 * callback, which can arrive after the controller has been disposed or destroyed.
 */
#include "game/ui/hud/upgrade/UpgradeButtonController.h"

#include "engine/time/Time.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GemsChangeData.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

UpgradeButtonController::UpgradeButtonController(UpgradeButtonView& view, std::shared_ptr<GameModel> model,
                                                 std::shared_ptr<UpgradesService> upgradesService,
                                                 std::shared_ptr<MultiplierService> multiplierService,
                                                 std::shared_ptr<UpgradesSettings> settings,
                                                 std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : _view(&view), _model(std::move(model)), _upgradesService(std::move(upgradesService)),
      _multiplierService(std::move(multiplierService)), _settings(std::move(settings)),
      _rewardedVideoService(std::move(rewardedVideoService)) {
    view.HideImmediately();
    view.Showed.AddListener(this, &UpgradeButtonController::RefreshState);
    view.Clicked.AddListener(this, &UpgradeButtonController::OnClicked);
    AddListener(GameEvents::PlayerStateLoaded, Corvane::Signals::Callback<>([this] {
                    RefreshLabels();
                    RefreshState();
                }));
    // RefreshLabels does not read the balance, so a change of gems needs only the state refreshed.
    AddListener(GameEvents::GemsBalanceUpdated, Corvane::Signals::Callback<>([this] { RefreshState(); }));
    AddListener(GameEvents::Upgrade, Corvane::Signals::Callback<>([this] { RefreshState(); }));
    AddListener(LevelEvents::Loaded, this, &UpgradeButtonController::Show);
    AddListener(LevelEvents::Restart, this, &UpgradeButtonController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &UpgradeButtonController::Show);
    AddListener(LevelEvents::Started, this, &UpgradeButtonController::Hide);
    AddListener(GameEvents::FastFighting, this, &UpgradeButtonController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &UpgradeButtonController::Hide);
}

// The flag falls before anything else, so a video callback still pending does nothing. The view
// can outlive the controller and holds listeners bound to it, hence the unsubscribing here as well
// as in OnDispose.
UpgradeButtonController::~UpgradeButtonController() {
    *_alive = false;
    Unsubscribe();
}

void UpgradeButtonController::OnDispose() {
    *_alive = false;
    Unsubscribe();
}

void UpgradeButtonController::Unsubscribe() {
    if (UpgradeButtonView* view = _view.Get()) {
        view->Showed.RemoveListener(this, &UpgradeButtonController::RefreshState);
        view->Clicked.RemoveListener(this, &UpgradeButtonController::OnClicked);
    }
}

void UpgradeButtonController::OnDisabled() {
    if (UpgradeButtonView* view = _view.Get()) view->HideImmediately();
}

bool UpgradeButtonController::IsAdsAvailable() const {
    return _model->IsAdsAvailable() && _model->LevelNumber() >= _settings->MinLevelForAds;
}

void UpgradeButtonController::Show() {
    if (UpgradeButtonView* view = _view.Get()) view->SetVisibility(_model->LevelNumber() > 0 && _model->IsEnabledUI);
    // Lets the next refresh that offers a video report the offer again; until the next Show,
    // further refreshes stay silent.
    _isEventSent = false;
}

void UpgradeButtonController::Hide() {
    if (UpgradeButtonView* view = _view.Get()) view->PlayHideAnimation();
}

void UpgradeButtonController::RefreshLabels() {
    UpgradeButtonView* view = _view.Get();
    if (!view) return;
    // The multiplier and the level are written to the same label of the view, so only one of them
    // may be set.
    if (_type == UpgradeType::Power) view->SetMultiplier(_multiplierService->GetMaxTargetMultiplier());
    else view->SetLevel(_model->GetUpgradeLevel(_type));
    view->SetPrice(_settings->PriceFormatter.Format(_upgradesService->GetUpgradePrice(_type)));
}

// Adds up the prices of successive levels until the next one no longer fits. With prices 100, 150
// and 200 and a balance of 300, the total reaches 250 after two, the third would make 450, and the
// result is 2.
int UpgradeButtonController::AffordableCount(int64_t balance, int level) const {
    int count = 0;
    int64_t total = 0;
    while (count < MaxAffordable) {
        const int64_t price = _upgradesService->GetUpgradePrice(_type, level + count);
        if (total + price > balance) break;
        total += price;
        ++count;
    }
    return count;
}

void UpgradeButtonController::RefreshState() {
    UpgradeButtonView* view = _view.Get();
    if (!view) return;
    const int64_t price = _upgradesService->GetUpgradePrice(_type);
    const bool ads = IsAdsAvailable();
    UpgradeButtonState state = UpgradeButtonState::Disabled;
    // Gems come before the video: the free offer appears only when the balance falls short of the
    // price.
    if (_model->GemsBalance >= price) {
        state = UpgradeButtonState::Available;
    } else if (ads) {
        state = UpgradeButtonState::AvailableForAds;
        if (!_isEventSent) {
            _isEventSent = true;
            DispatchEvent(GameEvents::RewardedButtonShowed, std::string(ToString(RewardedVideoTrigger::FreeUpgrade)));
        }
    }
    view->SetButtonState(state);
    // The video counts as one more upgrade even while gems can pay: two affordable upgrades with
    // ads on give 3. The sum can reach MaxAffordable + 1; the view caps the number it prints,
    // while the hand check uses the full sum.
    const int counter = AffordableCount(_model->GemsBalance, _model->GetUpgradeLevel(_type)) + (ads ? 1 : 0);
    view->SetCounter(counter);
    view->SetHandVisibility(counter >= _settings->MinCounterForHand && _model->LevelNumber() >= _settings->MinLevelForHand);
}

void UpgradeButtonController::Update(float) {
    if (_model->HeroState != HeroState::Idle) return;
    UpgradeButtonView* view = _view.Get();
    if (!view) return;
    const float t = Engine::Time::GameTime();
    // The sine is shifted so that the offset never turns negative: with HandMaxOffset 10 it runs
    // from 0 to 20. While the hero is not idle the hand stays where it was.
    view->SetHandOffset(_settings->HandMaxOffset + _settings->HandMaxOffset * std::sin(t * _settings->HandMovingSpeed));
}

void UpgradeButtonController::OnClicked() {
    UpgradeButtonView* view = _view.Get();
    const int64_t price = _upgradesService->GetUpgradePrice(_type);
    // The balance is checked afresh instead of relying on the state last shown. If the model
    // refuses the payment, the click ends without an upgrade and without falling through to the
    // video.
    if (_model->GemsBalance >= price) {
        if (!_model->DecreaseGemsCount(GemsDecreasedData(price, GemsChangerGroupType::Core, GemsChangerId::UpgradePower))) return;
        DoUpgrade();
        return;
    }
    if (view && view->State == UpgradeButtonState::AvailableForAds && _rewardedVideoService) {
        std::weak_ptr<bool> alive = _alive;
        _rewardedVideoService->ShowRewardedVideo(RewardedVideoTrigger::FreeUpgrade, [this, alive](bool completed) {
            // This test must stay ahead of any use of members. An expired pointer means the
            // controller is destroyed, a false flag that it is disposed but still in memory; a
            // video not watched to the end earns nothing.
            if (alive.expired() || !*alive.lock() || !completed) return;
            DoUpgrade();
            DispatchEvent(GameEvents::RewardedButtonShowed, std::string(ToString(RewardedVideoTrigger::FreeUpgrade)));
        });
    }
}

// Expects the payment or the video to be settled already. The model is upgraded before the
// refreshes so that they read the new level and its price, and the events go out last so that
// listeners find model and button up to date.
void UpgradeButtonController::DoUpgrade() {
    if (UpgradeButtonView* view = _view.Get()) view->PlayLightAnimation();
    _model->Upgrade(_type);
    RefreshLabels();
    RefreshState();
    DispatchEvent(GameEvents::Upgrade, _type);
    if (_type == UpgradeType::Power) DispatchEvent(GameEvents::UpgradePower);
}

} // namespace Game

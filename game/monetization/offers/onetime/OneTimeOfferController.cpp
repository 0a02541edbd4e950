/*
 * Decides when the offer opens. The skin shop's load, a level load and the application's resume
 * lead into TryShow, but until the first of these has loaded the model's state the other two do
 * nothing. Show passes the skin for the current iteration to the popup and then moves the model
 * on, which starts the next cooldown.
 */
#include "game/monetization/offers/onetime/OneTimeOfferController.h"

#include "engine/reflect/AnyRef.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

OneTimeOfferController::OneTimeOfferController(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<OneTimeOfferModel> model,
                                               std::shared_ptr<OneTimeOfferSettings> settings,
                                               std::shared_ptr<OneTimeOfferSkinProvider> skinProvider,
                                               std::shared_ptr<OneTimeOfferStateProvider> stateProvider,
                                               std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _playerState(std::move(playerState)), _model(std::move(model)), _settings(std::move(settings)),
      _skinProvider(std::move(skinProvider)), _stateProvider(std::move(stateProvider)), _popupsManager(popupsManager) {
    AddListener(Events::SkinShopEvents::SkinShopLoaded, this, &OneTimeOfferController::OnSkinShopLoaded);
    AddListener(Events::LevelEvents::Loaded, this, &OneTimeOfferController::TryShow);
}

void OneTimeOfferController::OnSkinShopLoaded() {
    // Loaded before TryShow asks: otherwise the time stamp would still be 0 and the cooldown would
    // look long over.
    _model->LoadState();
    _isStateLoaded = true;
    TryShow();
}

void OneTimeOfferController::OnApplicationResume() { TryShow(); }

bool OneTimeOfferController::IsPopupAvailable() const {
    return !_playerState->IsVipSubscription() && _settings->IsEnabled && _stateProvider->IsPopupAvailable() &&
           _skinProvider->HasAvailableSkins();
}

bool OneTimeOfferController::IsCooldownOver() const {
    // With CooldownSeconds 3600 and a stamp of 1000, the offer is not due at 4599 and is due from
    // 4600 on.
    return OneTimeOfferModel::NowUnixSeconds() - _model->CooldownTimeStamp() >= _settings->CooldownSeconds;
}

void OneTimeOfferController::TryShow() {
    // Before the catalogue's load there is neither a stored rotation nor a catalogue to ask.
    if (!_isStateLoaded) return;
    if (IsPopupAvailable() && IsCooldownOver()) Show();
}

void OneTimeOfferController::Show() {
    // The manager is held weakly. When it is gone, the iteration and the cooldown stay as they
    // are, so the offer is not used up unseen.
    std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager.lock();
    if (!popups) return;
    // Skin is dereferenced for the log, so this relies on TryShow having asked HasAvailableSkins.
    // The log also has to come before the box, which takes data by move.
    OneTimeOfferPopupData data{_skinProvider->GetSkinData(_model->Iteration())};
    LogInfo("Offering " + data.Skin->Name() + " (iteration " + std::to_string(_model->Iteration()) + ")");
    popups->ShowPopup(PopupType::OneTimeOffer, Engine::AnyRef::Box(std::move(data)));
    // The time stamp first: the iteration's store is flushed, and takes the time stamp with it,
    // so a restart right after the offer finds both.
    _model->UpdateCooldownTimestamp();
    _model->IncreaseIteration();
}

} // namespace Game

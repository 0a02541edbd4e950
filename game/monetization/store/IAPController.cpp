/*
 * Reacts to level loads and to the store's signals. A level load starts the store if it is not up
 * and may mark the development purchase as due; that purchase then goes out at once or when
 * Initialized arrives. The purchase signals only drive the loader overlay, whose view may be null.
 */
#include "game/monetization/store/IAPController.h"

#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::LevelEvents;

IAPController::IAPController(std::shared_ptr<ILoaderView> loaderView, std::shared_ptr<IIAPService> iapService,
                             std::shared_ptr<IAPSettings> settings, std::shared_ptr<GameModel> model)
    : _loaderView(std::move(loaderView)), _iapService(std::move(iapService)), _settings(std::move(settings)),
      _model(std::move(model)), _developmentPurchase(DevelopmentPurchase::FromCommandLine()) {
    _iapService->PurchaseStarted.AddListener(this, &IAPController::OnPurchaseStarted);
    _iapService->PurchaseFinished.AddListener(this, &IAPController::OnPurchaseFinished);
    _iapService->Initialized.AddListener(this, &IAPController::OnStoreInitialized);
    // Tells later whether the service still lives, since its signals may be touched only then.
    _iapLife = _iapService->Life();
    _subscribed = true;
    AddListener(LevelEvents::Loaded, this, &IAPController::OnLevelLoaded);
}

IAPController::~IAPController() { Unsubscribe(); }

void IAPController::OnDispose() { Unsubscribe(); }

void IAPController::Unsubscribe() {
    // Both OnDispose and the destructor come here; the flag lets only the first call remove the
    // listeners.
    if (!_subscribed) return;
    _subscribed = false;
    if (_iapLife.expired()) return;
    _iapService->PurchaseStarted.RemoveListener(this, &IAPController::OnPurchaseStarted);
    _iapService->PurchaseFinished.RemoveListener(this, &IAPController::OnPurchaseFinished);
    _iapService->Initialized.RemoveListener(this, &IAPController::OnStoreInitialized);
}

void IAPController::OnLevelLoaded() {
    if (!_iapService->IsInitialized()) _iapService->Initialize(_settings->ProductsList());
    // LevelNumber counts from 0 and the option from 1, so "--buy NoAds:1" matches level number 0.
    if (_developmentPurchase && _model->LevelNumber() + 1 == _developmentPurchase->Level) {
        _developmentPurchaseDue = true;
        // If Initialize above finished within its call, Initialized came before the purchase was
        // due, so it is bought here. Otherwise the due flag leaves it to OnStoreInitialized.
        if (_iapService->IsInitialized()) BuyDevelopmentPurchase();
    }
}

void IAPController::OnStoreInitialized() {
    if (_developmentPurchaseDue) BuyDevelopmentPurchase();
}

void IAPController::BuyDevelopmentPurchase() {
    // Flag and request are cleared before the call, so signals raised inside BuyProduct find
    // nothing due. The type is copied first because reset drops it.
    _developmentPurchaseDue = false;
    const IAPType type = _developmentPurchase->Type;
    _developmentPurchase.reset(); // once
    _iapService->BuyProduct(type);
}

void IAPController::OnPurchaseStarted() {
    if (_loaderView) _loaderView->PlayShowAnimation();
}

void IAPController::OnPurchaseFinished() {
    if (_loaderView) _loaderView->PlayHideAnimation();
}

} // namespace Game

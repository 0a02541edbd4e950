/*
 * Decides when the no-ads button is visible, shakes its icon and handles its click. Level, popup
 * and store signals lead to Show or Hide, and Show itself hides the button when it is not
 * available. A click opens the limited offer or buys directly; the purchase is recorded only when
 * the service reports success. The view is kept as a plain pointer, so it must outlive this
 * controller.
 */
#include "game/monetization/store/NoAdsButtonController.h"

#include "engine/time/Time.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

NoAdsButtonController::NoAdsButtonController(INoAdsButtonView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<NoAdsButtonSettings> settings, std::shared_ptr<INoAdsOffer> offer,
                                             std::shared_ptr<IIAPService> iapService,
                                             std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _offer(std::move(offer)), _iapService(std::move(iapService)),
      _popupsManager(std::move(popupsManager)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    view.Clicked().AddListener(this, &NoAdsButtonController::OnClicked);
    _iapService->Initialized.AddListener(this, &NoAdsButtonController::Show);
    _iapService->PurchaseSuccess.AddListener(this, &NoAdsButtonController::OnPurchaseSuccess);
    _iapLife = _iapService->Life();
    _subscribed = true;
    // The button returns on a load, a restart or a closed character popup, and goes when a level
    // starts or that popup opens.
    AddListener(LevelEvents::Loaded, this, &NoAdsButtonController::Show);
    AddListener(LevelEvents::Restart, this, &NoAdsButtonController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &NoAdsButtonController::Show);
    AddListener(LevelEvents::Started, this, &NoAdsButtonController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &NoAdsButtonController::Hide);
}

NoAdsButtonController::~NoAdsButtonController() { Unsubscribe(); }

void NoAdsButtonController::OnDispose() { Unsubscribe(); }

void NoAdsButtonController::Unsubscribe() {
    // OnDispose and the destructor both end here; only the first call does the work.
    if (!_subscribed) return;
    _subscribed = false;
    _view->Clicked().RemoveListener(this, &NoAdsButtonController::OnClicked);
    // The view's listener is removed in either case, but the service's signals may be touched only
    // while the service lives.
    if (_iapLife.expired()) return;
    _iapService->Initialized.RemoveListener(this, &NoAdsButtonController::Show);
    _iapService->PurchaseSuccess.RemoveListener(this, &NoAdsButtonController::OnPurchaseSuccess);
}

void NoAdsButtonController::Show() {
    // The button is offered only where it is available, and it never is.
    if (IsButtonAvailable) _view->Show();
    else _view->Hide();
}

void NoAdsButtonController::Hide() { _view->Hide(); }

void NoAdsButtonController::Update(float) {
    if (!_view->IsVisible()) return;
    // The angle follows the clock instead of adding up, so it cannot drift and stays within the
    // amplitude on both sides. With amplitude 10 and speed 2 it is 0 at time 0 and about 10
    // degrees at 0.785 s.
    const float angle = _settings->ShakeAmplitude * std::sin(Engine::Time::GameTime() * _settings->ShakeSpeed);
    _view->SetIconRotation(angle);
}

void NoAdsButtonController::OnClicked() {
    // Offer and popups manager may both be null; without either one, or with no offer available,
    // the click buys directly.
    if (_offer && _popupsManager && _offer->IsOfferAvailable()) _popupsManager->ShowPopup(PopupType::LimitedOffer);
    else _iapService->BuyProduct(IAPType::NoAds);
    DispatchEvent(GameEvents::NoAdsClicked);
}

void NoAdsButtonController::OnPurchaseSuccess(const IAPType& type) {
    // The signal comes for every product granted, so the others are left out here.
    if (type != IAPType::NoAds) return;
    // The model is updated before the event, so its listeners already find the purchase recorded.
    _model->SetNoAdsPurchased();
    DispatchEvent(GameEvents::NoAdsPurchased);
    _view->Hide();
}

} // namespace Game

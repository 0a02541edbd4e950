/*
 * Runs the offer popup from its request to the sale or the close. Showing starts a routine that
 * loads the assets, fills the view and only then lets the buttons and countdown act, through
 * _isContentShown. A buy sets _isPurchaseRequested, which stops the countdown until the store
 * answers; a success grants the bundle, waits and hides, while a failure reopens the buttons.
 * OnPopupHidden releases the assets, resets the flags and signals a finished sale. The open,
 * buying and pending marks in the shared service tell LimitedOfferController when to stand aside.
 */
#include "game/monetization/offers/limited/LimitedOfferPopupController.h"

#include "engine/app/Application.h"
#include "engine/routines/Waits.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/events/features/LimitedOfferEvents.h"

#include <exception>
#include <string>
#include <utility>

namespace Game {

using Events::LimitedOfferEvents;
using Events::SkinShopEvents;

LimitedOfferPopupController::LimitedOfferPopupController(LimitedOfferPopupView& view, std::shared_ptr<LimitedOfferSettings> settings,
                                                         std::shared_ptr<LimitedOfferService> service,
                                                         std::shared_ptr<PlayerStateData> playerState,
                                                         std::shared_ptr<IIAPService> iapService,
                                                         std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                                         std::shared_ptr<IAssetsLoader> assetsLoader,
                                                         std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _settings(std::move(settings)), _service(std::move(service)),
      _playerState(std::move(playerState)), _iapService(std::move(iapService)), _popupsManager(std::move(popupsManager)),
      _assetsLoader(std::move(assetsLoader)), _answers(std::move(answers)) {
    view.CtaPressed.AddListener(this, &LimitedOfferPopupController::OnCtaPressed);
    view.ClosePressed.AddListener(this, &LimitedOfferPopupController::OnClosePressed);
    view.TimerEnded.AddListener(this, &LimitedOfferPopupController::OnTimerEnded);
    _iapService->PurchaseSuccess.AddListener(this, &LimitedOfferPopupController::OnPurchaseSuccess);
    _iapService->PurchaseFailed.AddListener(this, &LimitedOfferPopupController::OnPurchaseFailed);
    _iapLife = _iapService->Life();
    _isSubscribed = true;
}

LimitedOfferPopupController::~LimitedOfferPopupController() { Unsubscribe(); }

void LimitedOfferPopupController::OnDispose() { Unsubscribe(); }

void LimitedOfferPopupController::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    // The view is held by a handle because it can be destroyed before this controller; its signals
    // are then gone too.
    if (LimitedOfferPopupView* view = _view.Get()) {
        view->CtaPressed.RemoveListener(this, &LimitedOfferPopupController::OnCtaPressed);
        view->ClosePressed.RemoveListener(this, &LimitedOfferPopupController::OnClosePressed);
        view->TimerEnded.RemoveListener(this, &LimitedOfferPopupController::OnTimerEnded);
    }
    if (_iapLife.expired()) return;
    _iapService->PurchaseSuccess.RemoveListener(this, &LimitedOfferPopupController::OnPurchaseSuccess);
    _iapService->PurchaseFailed.RemoveListener(this, &LimitedOfferPopupController::OnPurchaseFailed);
}

void LimitedOfferPopupController::Request(Engine::AnyRef data) {
    BasePopupController::Request(std::move(data));
    // The base may turn a request down, so the open mark is set only if the state really became
    // Requested. It covers the time in the queue as well, which keeps a level load from asking
    // again.
    if (State() == Corvane::Popups::PopupState::Requested) _service->SetPopupOpen(true);
}

void LimitedOfferPopupController::OnPopupShown() {
    // Until the assets are in, this keeps Update, the buttons and the view's timer signal without
    // effect.
    _isContentShown = false;
    StartCoroutine(ShowRoutine());
}

Engine::Routine LimitedOfferPopupController::ShowRoutine() {
    _service->InitOfferTimer();
    std::vector<ILoadableAsset*> assets = _service->GetLoadableAssets();
    if (_assetsLoader) {
        Engine::Routine load = _assetsLoader->Load(assets);
        co_await std::move(load);
    }
    // Only loaded assets are kept, because OnPopupHidden releases exactly this list; a null or
    // failed entry must not be released.
    for (ILoadableAsset* asset : assets)
        if (asset && asset->IsLoaded()) _heldAssets.push_back(asset);
    // The same controller serves later showings, so what an earlier one left behind is cleared
    // before the view becomes usable.
    _isPurchaseRequested = false;
    _isTimedOut = false;
    _isGranting = false;
    _service->SetPopupBuying(false);
    // Marked after the load, not at the request: from here on, levels past AvailableFromLevel no
    // longer open the offer by themselves.
    _playerState->SetLimitedOfferShown();
    LimitedOfferPopupView* view = _view.Get();
    if (!view) co_return;
    FillView(*view);
    view->SetInteractable(true);
    view->PlayShowAnimation();
    // Must be set before UpdateTimer: with no time left that call hides the popup and clears the
    // flag, and setting it afterwards would turn the buttons back on.
    _isContentShown = true;
    UpdateTimer();
    LogInfo("Shown, " + std::to_string(_service->GetOfferTimeoutSeconds()) + " s left, " + std::to_string(_service->GetGemsRewards()) +
            " gems, monster " + ToString(_service->GetRewardMonsterType()));
    // Remembers that Show went out, so that OnPopupHidden sends a Hide to match it.
    _hasSentShow = true;
    DispatchEvent(LimitedOfferEvents::Show);
    if (_answers && _answers->Ask(Type()) != StandInAnswer::Wait) {
        // Headless runs play on without the bundle: the stand-in answer is the close button.
        Engine::NextFrame frame;
        co_await frame;
        OnClosePressed();
    }
}

void LimitedOfferPopupController::FillView(LimitedOfferPopupView& view) {
    view.SetPrice(_iapService->GetFullPrice(IAPType::NoAds));
    view.SetGemsRewards(_service->GetGemsRewards(), _settings->RewardsFormatter);
    view.SetMonsterSprite(_service->GetRewardMonsterSprite());
    const auto hats = _service->GetRewardHatsSprites();
    // The position in the list is the hat slot in the view.
    for (size_t i = 0; i < hats.size(); ++i) view.SetHatSprite(hats[i], static_cast<int>(i));
}

void LimitedOfferPopupController::Update(float) {
    // While a purchase is open the countdown stands still, so the popup cannot time out under a
    // running payment.
    if (!IsPopupShown() || !_isContentShown || _isPurchaseRequested) return;
    UpdateTimer();
}

void LimitedOfferPopupController::UpdateTimer() {
    const int seconds = _service->GetOfferTimeoutSeconds();
    if (LimitedOfferPopupView* view = _view.Get()) view->SetTimer(seconds);
    // At 0 seconds the flag is set before hiding, so neither a later frame nor the view's own
    // signal hides the popup again.
    if (seconds <= 0 && !_isTimedOut) {
        _isTimedOut = true;
        LogInfo("Timed out");
        Hide();
    }
}

void LimitedOfferPopupController::OnTimerEnded() {
    // The view's own end of time counts like the frame check's: once, and not during a purchase.
    if (!IsPopupShown() || !_isContentShown || _isPurchaseRequested || _isTimedOut) return;
    _isTimedOut = true;
    LogInfo("Timed out");
    Hide();
}

void LimitedOfferPopupController::Hide() {
    if (!IsPopupShown()) return;
    _isContentShown = false;
    LimitedOfferPopupView* view = _view.Get();
    // Without a view there is no closing animation to wait for, so the popup ends directly.
    if (!view) {
        HidePopup();
        return;
    }
    view->SetInteractable(false);
    HidePopup(view->HideCoroutine());
}

void LimitedOfferPopupController::OnCtaPressed() {
    if (!IsPopupShown() || !_isContentShown || _isPurchaseRequested) return;
    _isPurchaseRequested = true;
    if (LimitedOfferPopupView* view = _view.Get()) view->SetInteractable(false);
    // Both marks must stand before the store is asked, so that an answer arriving inside
    // BuyProduct already finds them. The pending mark lets a late success claim the bundle; the
    // buying mark keeps LimitedOfferController out while this popup is handling the sale.
    _service->MarkPurchasePending();
    _service->SetPopupBuying(true);
    LogInfo("Buy");
    // In the editor the bundle is granted directly, without asking the store.
    if (Engine::Application::IsEditor()) {
        StartCoroutine(AfterPurchaseRoutine());
        return;
    }
    try {
        _iapService->BuyProduct(IAPType::NoAds);
    } catch (const std::exception& error) {
        // A buy that could not start is a failed one: the popup must stay usable.
        LogError(std::string("The purchase could not start: ") + error.what());
        // Called after _isPurchaseRequested was set, so it passes its own guard and undoes the
        // marks made above.
        OnPurchaseFailed(IAPType::NoAds);
    }
}

void LimitedOfferPopupController::OnClosePressed() {
    if (!IsPopupShown() || !_isContentShown) return;
    // A purchase the store has not answered yet stays pending: its late success still grants
    // the bundle, through the offer's controller.
    _isPurchaseRequested = false;
    // With the buying mark off, LimitedOfferController takes over the store's late answer; the
    // pending mark is left in place on purpose.
    _service->SetPopupBuying(false);
    LogInfo("Closed");
    Hide();
}

void LimitedOfferPopupController::OnPurchaseSuccess(const IAPType& type) {
    // _isGranting drops a repeated success that arrives during the hide delay, which would
    // otherwise start a second grant.
    if (type != IAPType::NoAds || !_isPurchaseRequested || _isGranting) return;
    StartCoroutine(AfterPurchaseRoutine());
}

void LimitedOfferPopupController::OnPurchaseFailed(const IAPType& type) {
    if (type != IAPType::NoAds || !_isPurchaseRequested || _isGranting) return;
    _isPurchaseRequested = false;
    _service->SetPopupBuying(false);
    // The popup is still open here, so a new press can mark and ask again from the start.
    _service->ClearPurchasePending();
    LogInfo("Purchase failed, the offer stays open");
    if (LimitedOfferPopupView* view = _view.Get()) view->SetInteractable(true);
}

Engine::Routine LimitedOfferPopupController::AfterPurchaseRoutine() {
    // Set before the wait below, so store answers that come in meanwhile are ignored.
    _isGranting = true;
    LimitedOfferPopupView* view = _view.Get();
    // The gems' start point is taken from the view, or the origin when the view is gone.
    const Engine::Vector3 anchor = view ? view->GemsAnchor() : Engine::Vector3(0.0f);
    const int64_t gems = _service->GetGemsRewards();
    if (_service->ClaimBundle(anchor)) {
        LogInfo("Granted " + std::to_string(gems) + " gems and the hats");
        DispatchEvent(SkinShopEvents::SkinChanged, SkinType::Hat);
    }
    Engine::WaitForSeconds delay(_settings->PopupHideDelay);
    co_await delay;
    Hide();
}

void LimitedOfferPopupController::OnPopupHidden() {
    // Releases what this showing loaded; the list is then emptied so the next showing does not
    // release the same assets twice.
    for (ILoadableAsset* asset : _heldAssets) asset->Release();
    _heldAssets.clear();
    _isContentShown = false;
    // Worked out before the flags are cleared. Both are needed: a press the store has not answered
    // sets only the first, and a plain close leaves neither.
    const bool wasBought = _isPurchaseRequested && _isGranting;
    _isPurchaseRequested = false;
    _isGranting = false;
    _service->SetPopupBuying(false);
    _service->SetPopupOpen(false);
    // A popup cleared from the queue before it showed has nothing to take back.
    if (_hasSentShow) DispatchEvent(LimitedOfferEvents::Hide);
    _hasSentShow = false;
    // Comes last because it starts the unlock and level reload; with the open mark still set,
    // OnLevelLoaded would take the offer for one still on screen.
    if (wasBought) _service->PurchaseCompleted.Invoke();
}

} // namespace Game

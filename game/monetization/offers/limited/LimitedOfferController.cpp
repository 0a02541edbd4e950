/*
 * Decides on each level load whether to queue the offer popup, and finishes sales of the bundle. A
 * sale reaches OnPurchaseCompleted by two paths: the popup signals it through the shared service
 * after hiding, or a late store answer is claimed here. IsPopupBuying separates them, so one
 * purchase is not handled by both controllers. Either way the monster unlock is queued first and
 * the level reloads when no popup is left.
 */
#include "game/monetization/offers/limited/LimitedOfferController.h"

#include "engine/reflect/AnyRef.h"
#include "engine/routines/Waits.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"

#include <string>
#include <utility>

namespace Game {

using Events::LevelEvents;
using Events::SkinShopEvents;

LimitedOfferController::LimitedOfferController(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<LimitedOfferSettings> settings,
                                               std::shared_ptr<LimitedOfferService> service,
                                               std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                               std::shared_ptr<IIAPService> iapService)
    : _playerState(std::move(playerState)), _settings(std::move(settings)), _service(std::move(service)),
      _popupsManager(std::move(popupsManager)), _iapService(std::move(iapService)) {
    AddListener(LevelEvents::Loaded, this, &LimitedOfferController::OnLevelLoaded);
    _iapService->PurchaseSuccess.AddListener(this, &LimitedOfferController::OnPurchaseSuccess);
    _iapService->PurchaseFailed.AddListener(this, &LimitedOfferController::OnPurchaseFailed);
    _iapLife = _iapService->Life();
    _service->PurchaseCompleted.AddListener(this, &LimitedOfferController::OnPurchaseCompleted);
    _isSubscribed = true;
}

LimitedOfferController::~LimitedOfferController() { Unsubscribe(); }

void LimitedOfferController::OnDispose() { Unsubscribe(); }

void LimitedOfferController::Unsubscribe() {
    // Dispose and the destructor both come here; the flag makes the second call do nothing.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    _service->PurchaseCompleted.RemoveListener(this, &LimitedOfferController::OnPurchaseCompleted);
    // An expired token means the store's signals must not be touched any more, so their removal is
    // skipped. The offer service's listener is removed before this check because it does not
    // depend on the store.
    if (_iapLife.expired()) return;
    _iapService->PurchaseSuccess.RemoveListener(this, &LimitedOfferController::OnPurchaseSuccess);
    _iapService->PurchaseFailed.RemoveListener(this, &LimitedOfferController::OnPurchaseFailed);
}

void LimitedOfferController::OnLevelLoaded() {
    // Asked once: a load while the popup is still queued or on screen does not ask again.
    if (_service->IsPopupOpen()) return;
    if (!_iapService->IsInitialized() || _playerState->IsNoAdsPurchased() || !_service->IsOfferAvailable()) return;
    // With AvailableFromLevel 5, level 5 asks on every load, level 7 only if the offer was never
    // shown, and level 4 not at all.
    if (!ShouldOpen(_playerState->LevelNumber(), _settings->AvailableFromLevel, _playerState->IsLimitedOfferShown())) return;
    LogInfo("Open at level " + std::to_string(_playerState->LevelNumber()));
    _popupsManager->ShowPopup(PopupType::LimitedOffer);
}

void LimitedOfferController::OnPurchaseSuccess(const IAPType& type) {
    // The popup's own buy is ended by the popup; a restore finds no mark and grants no-ads alone.
    if (type != IAPType::NoAds || _service->IsPopupBuying()) return;
    const int64_t gems = _service->GetGemsRewards();
    // A refused claim ends here, with no skin event, unlock popup or reload.
    if (!_service->ClaimBundle(Engine::Vector3(0.0f))) return;
    LogInfo("A pending purchase came in after its popup closed: granted " + std::to_string(gems) + " gems and the hats");
    DispatchEvent(SkinShopEvents::SkinChanged, SkinType::Hat);
    OnPurchaseCompleted();
}

void LimitedOfferController::OnPurchaseFailed(const IAPType& type) {
    // A purchase left pending by a closed popup has ended without a sale.
    if (type != IAPType::NoAds || _service->IsPopupBuying()) return;
    // Without this the mark would outlive the failed buy, and a later restore could claim the
    // bundle.
    _service->ClearPurchasePending();
}

// The reward monster is read now and passed by value, so the routine keeps this answer while it
// waits.
void LimitedOfferController::OnPurchaseCompleted() { StartCoroutine(UnlockAndReloadRoutine(_service->GetRewardMonsterType())); }

Engine::Routine LimitedOfferController::UnlockAndReloadRoutine(MonsterType monster) {
    if (monster != MonsterType::Unknown) _popupsManager->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(monster, true)));
    Corvane::Popups::IPopupsManager* popups = _popupsManager.get();
    Engine::WaitUntil empty([popups] { return popups->IsEmpty(); });
    // The unlock popup is queued before this wait, so the reload comes after the player has closed
    // it. Without a reward monster the wait covers just the popups already queued.
    co_await empty;
    LogInfo("Reload level " + std::to_string(_playerState->LevelNumber()));
    DispatchEvent(LevelEvents::Load);
}

} // namespace Game

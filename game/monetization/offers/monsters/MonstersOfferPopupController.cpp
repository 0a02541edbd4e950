/*
 * Runs the monsters offer popup from loading its pictures to presenting the monsters won. A
 * showing picks the monsters, loads their sprites, fills the view and then plays the animation. A
 * successful video sets _isMonstersUnlocked and hides the popup; a cancel just hides it.
 * OnPopupHidden releases the sprites and, when the flag is set, opens one unlock popup per monster
 * before the level load is requested.
 */
#include "game/monetization/offers/monsters/MonstersOfferPopupController.h"

#include "engine/reflect/AnyRef.h"
#include "engine/routines/Waits.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/kit/CtaButton.h"

#include <utility>

namespace Game {

MonstersOfferPopupController::MonstersOfferPopupController(MonstersOfferPopupView& view, std::shared_ptr<MonstersService> monstersService,
                                                           std::shared_ptr<MonstersOfferSettings> settings,
                                                           std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                                           std::shared_ptr<IAssetsLoader> assetsLoader,
                                                           std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : BasePopupController(view), _view(&view), _monstersService(std::move(monstersService)), _settings(std::move(settings)),
      _popupsManager(popupsManager), _assetsLoader(std::move(assetsLoader)), _rewardedVideoService(std::move(rewardedVideoService)) {
    view.CancelClicked.AddListener(this, &MonstersOfferPopupController::OnCancel);
}

MonstersOfferPopupController::~MonstersOfferPopupController() { Unsubscribe(); }

void MonstersOfferPopupController::OnDispose() {
    Unsubscribe();
    ReleaseSprites();
}

// Both OnDispose and the destructor come here, so it can run twice. The view may be gone by then,
// and the button's controller may never have been made, hence the two checks.
void MonstersOfferPopupController::Unsubscribe() {
    if (MonstersOfferPopupView* view = _view.Get()) view->CancelClicked.RemoveListener(this, &MonstersOfferPopupController::OnCancel);
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &MonstersOfferPopupController::OnSuccess);
}

void MonstersOfferPopupController::OnInitialized() {
    MonstersOfferPopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    // Without the button no video controller is made. Cancel still works, since the constructor
    // has already subscribed to it.
    if (!button) {
        LogError("The monsters offer popup has no video button.");
        return;
    }
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::MonstersOffer, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &MonstersOfferPopupController::OnSuccess);
}

void MonstersOfferPopupController::OnPopupShown() { StartCoroutine(ShowRoutine()); }

Engine::Routine MonstersOfferPopupController::ShowRoutine() {
    _isMonstersUnlocked = false;
    _monsters = _monstersService->GetMonstersForOffer(_settings->MonstersInOffer);
    _sprites = _monstersService->GetLargeLoadableSprites(_monsters);
    std::vector<ILoadableAsset*> assets;
    for (SpriteReference* sprite : _sprites) {
        // A missing sprite is left out of the load and of the held list but keeps its place in
        // _sprites. For A, null, C two assets are loaded, and C still goes to picture 2.
        if (!sprite) continue;
        assets.push_back(sprite);
        _heldSprites.push_back(sprite);
    }
    if (_assetsLoader && !assets.empty()) {
        Engine::Routine load = _assetsLoader->Load(assets);
        // The assets list lives in the coroutine's frame, so it stays valid until the load has
        // finished.
        co_await std::move(load);
    }
    MonstersOfferPopupView* view = _view.Get();
    // The view is looked up after the wait, because it may have been destroyed during the load.
    if (!view) co_return;
    for (size_t i = 0; i < _sprites.size(); ++i) {
        if (_sprites[i]) view->SetMonsterSprite(_sprites[i]->GetInstance(), static_cast<int>(i));
    }
    view->PlayShowAnimation();
}

void MonstersOfferPopupController::ReleaseSprites() {
    for (SpriteReference* sprite : _heldSprites) sprite->Release();
    // Emptying the held list makes a second call do nothing, so hiding and then disposing does not
    // release a sprite twice.
    _heldSprites.clear();
    _sprites.clear();
}

void MonstersOfferPopupController::OnPopupHidden() {
    ReleaseSprites();
    if (!_isMonstersUnlocked) return;
    // The flag is used up here, so one successful video starts one unlock sequence.
    _isMonstersUnlocked = false;
    StartCoroutine(UnlockRoutine(_monsters));
}

// The list is taken by value: a later showing may replace _monsters while this routine is still
// waiting.
Engine::Routine MonstersOfferPopupController::UnlockRoutine(std::vector<MonsterType> monsters) {
    for (MonsterType type : monsters) {
        std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager.lock();
        if (!popups) co_return;
        popups->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(type, true)));
        std::weak_ptr<Corvane::Popups::IPopupsManager> weak = popups;
        // The strong reference is dropped before the wait, and the condition holds a weak one;
        // otherwise the suspended routine would keep the manager alive.
        popups.reset();
        Engine::WaitUntil emptied([weak] {
            std::shared_ptr<Corvane::Popups::IPopupsManager> manager = weak.lock();
            // The wait lasts until the manager has no popups left, not just this one. It also ends
            // when the manager is gone, so the routine cannot hang on it.
            return !manager || manager->IsEmpty();
        });
        co_await emptied;
    }
    // The load is requested once, after the last unlock popup, so it does not cut the sequence
    // short.
    DispatchEvent(Events::LevelEvents::Load);
}

void MonstersOfferPopupController::OnSuccess() {
    // A success that arrives when the popup is no longer shown is ignored and unlocks nothing.
    if (!IsPopupShown()) return;
    // The flag must be set before Hide, because OnPopupHidden reads it to tell a success from a
    // cancel.
    _isMonstersUnlocked = true;
    Hide();
}

void MonstersOfferPopupController::OnCancel() {
    if (!IsPopupShown()) return;
    Hide();
}

void MonstersOfferPopupController::Hide() {
    MonstersOfferPopupView* view = _view.Get();
    // The view's own hide routine is used while the view exists; without it the popup is still
    // closed through the manager's plain path.
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
}

} // namespace Game

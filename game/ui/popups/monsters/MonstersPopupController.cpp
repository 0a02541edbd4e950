/*
 * Carries monster states from the service into the item views and turns an item's click into a
 * rewarded video and then the unlock popup. Items are kept by monster type in _items, which the
 * showing, the video callback and the unsubscribing share. They have to exist before states are
 * set, so the first showing creates them before it reads the progress data. Videos end at an
 * unknown later time, so their callback checks _alive before it touches the controller.
 */
#include "game/ui/popups/monsters/MonstersPopupController.h"

#include "engine/reflect/AnyRef.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/ui/sprites/LoadableSpriteView.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::GameEvents;

MonstersPopupController::MonstersPopupController(MonstersPopupView& view, std::shared_ptr<MonstersPopupSettings> settings,
                                                 std::shared_ptr<MonstersService> monstersService,
                                                 std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                                 std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                                 std::shared_ptr<LoadableSpriteViewsList> loadableSpriteViews)
    : BasePopupController(view), _view(&view), _settings(std::move(settings)), _monstersService(std::move(monstersService)),
      _popupsManager(std::move(popupsManager)), _rewardedVideoService(std::move(rewardedVideoService)),
      _loadableSpriteViews(std::move(loadableSpriteViews)) {
    view.CloseClicked.AddListener(this, &MonstersPopupController::OnClose);
}

// Repeats the work of OnDispose, so a controller destroyed without being disposed leaves no
// listener pointing at it.
MonstersPopupController::~MonstersPopupController() {
    *_alive = false;
    Unsubscribe();
}

// A disposed controller may still be held elsewhere while a video plays; the false flag then tells
// the callback to do nothing.
void MonstersPopupController::OnDispose() {
    *_alive = false;
    Unsubscribe();
}

void MonstersPopupController::Unsubscribe() {
    // The view and the items may be destroyed before the controller, in which case their handles
    // give null and there is nothing to remove.
    if (MonstersPopupView* view = _view.Get()) view->CloseClicked.RemoveListener(this, &MonstersPopupController::OnClose);
    for (auto& [type, handle] : _items) {
        if (MonstersPopupItemView* item = handle.Get()) item->Clicked.RemoveListener(this, &MonstersPopupController::OnItemClicked);
    }
}

// Null both for a monster that has no item and for one whose item has been destroyed, so callers
// have to check.
MonstersPopupItemView* MonstersPopupController::Item(MonsterType type) const {
    auto found = _items.find(type);
    return found == _items.end() ? nullptr : found->second.Get();
}

void MonstersPopupController::CreateItems() {
    // Set before the checks below, so a failed creation is logged once and not tried again at
    // later showings.
    _isInitialized = true;
    MonstersPopupView* view = _view.Get();
    Engine::Transform* container = view ? view->ButtonsContainer() : nullptr;
    Engine::GameObject* prefab = FindTemplate(_settings->ButtonPrefab.Name);
    if (!container || !prefab) {
        LogError("The monsters popup has no item template \"" + _settings->ButtonPrefab.Name + "\" or no container.");
        return;
    }
    for (MonsterType type : _monstersService->GetUnlockQueue()) {
        Engine::GameObject* object = InstantiateTemplate(*prefab, *container, true);
        object->SetName(ToString(type));
        auto* item = object->GetComponent<MonstersPopupItemView>();
        if (!item) {
            LogError("The item template \"" + _settings->ButtonPrefab.Name + "\" has no MonstersPopupItemView.");
            // The loop ends here because each further item would be copied from the same template
            // and lack the component too.
            Engine::Object::DestroyImmediate(object);
            return;
        }
        item->Type = type;
        if (LoadableSpriteView* sprite = item->GetLoadableSpriteView()) {
            if (_loadableSpriteViews) _loadableSpriteViews->AddItem(sprite);
            if (SpriteReference* reference = _monstersService->GetSmallLoadableSprite(type)) sprite->SetLoadableSprite(*reference);
        }
        item->Clicked.AddListener(this, &MonstersPopupController::OnItemClicked);
        _items[type] = item;
    }
}

void MonstersPopupController::OnPopupShown() {
    if (!_isInitialized) CreateItems();
    MonstersPopupView* view = _view.Get();
    if (view) view->PlayShowAnimation();
    MonstersPopupItemView* lastUnlocked = nullptr;
    for (const auto& record : _monstersService->GetProgressData()) {
        MonstersPopupItemView* item = Item(record->Type());
        // A monster in the progress data without an item is neither reported nor scrolled to.
        if (!item) continue;
        item->SetState(record->State);
        if (record->State == MonsterProgressState::Unlocked) {
            DispatchEvent(GameEvents::RewardedButtonShowed, ToString(record->Type()) + Monster);
            // Later records replace earlier ones: with the second and fifth monsters unlocked, the
            // list scrolls to the fifth. With none unlocked it isn't scrolled.
            lastUnlocked = item;
        }
    }
    if (lastUnlocked && view) StartCoroutine(ScrollTo(*lastUnlocked));
}

// The item is read only before the wait. The tween itself keeps two numbers and a handle, so it
// does nothing once the view is gone.
Engine::Routine MonstersPopupController::ScrollTo(MonstersPopupItemView& item) {
    MonstersPopupView* view = _view.Get();
    if (!view) co_return;
    const float start = view->GetContentPosition();
    const float end = view->GetTargetPosition(Engine::RectTransform::Of(item.GetGameObject()), _settings->ScrollOffsetY);
    Engine::Handle<MonstersPopupView> handle(view);
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(
        _settings->ScrollDuration, Corvane::Animation::DataTypes::Easing::CircOut, [handle, start, end](float eased) {
            // From start 1 to end 0.4, an eased value of 0.5 gives 1 + 0.5 * (0.4 - 1) = 0.7. The
            // clamp keeps the list between the two ends.
            if (MonstersPopupView* shown = handle.Get()) shown->SetContentPosition(start + std::clamp(eased, 0.0f, 1.0f) * (end - start));
        });
    co_await std::move(tween);
}

void MonstersPopupController::OnItemClicked(const MonsterType& type) {
    if (!IsPopupShown()) return;
    // The service's state decides here, not the look the item happens to show.
    if (_monstersService->GetMonsterState(type) != MonsterProgressState::Unlocked || !_rewardedVideoService) return;
    // Held weakly so the callback can tell both cases apart from a live controller: the pointer
    // has expired after destruction, and the value is false after disposal.
    std::weak_ptr<bool> alive = _alive;
    _rewardedVideoService->ShowRewardedVideo(RewardedVideoTrigger::MonsterUnlockShop, [this, alive, type](bool completed) {
        if (alive.expired() || !*alive.lock() || !completed) return;
        if (std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager.lock())
            popups->ShowPopupAdditive(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(type, true)));
        // Changes only the item: it shows the owned look and its button stops taking presses. The
        // next showing sets the state from the service again.
        if (MonstersPopupItemView* item = Item(type)) item->SetState(MonsterProgressState::Owned);
    });
}

void MonstersPopupController::OnClose() {
    if (!IsPopupShown()) return;
    MonstersPopupView* view = _view.Get();
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
}

} // namespace Game

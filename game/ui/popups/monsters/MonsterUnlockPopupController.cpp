/*
 * Stands three of a monster's evolutions in the view's preview container and turns the player's
 * choice into calls on the monsters service. Showing the popup starts a routine that loads the
 * assets, creates and places the monsters, and only then shows the view. Update turns the rays and
 * places the monsters again while the popup is shown. Buying and cancelling both end in HidePopup,
 * and the hidden handler removes the preview and saves the state.
 */
#include "game/ui/popups/monsters/MonsterUnlockPopupController.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/kit/CtaButton.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::MonsterEvents;

MonsterUnlockPopupController::MonsterUnlockPopupController(MonsterUnlockPopupView& view,
                                                           std::shared_ptr<MonsterUnlockPopupSettings> settings,
                                                           std::shared_ptr<MonstersSettings> monstersSettings,
                                                           std::shared_ptr<MonstersService> monstersService,
                                                           std::shared_ptr<PlayerStateData> playerState,
                                                           std::shared_ptr<IAssetsLoader> assetsLoader,
                                                           std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : BasePopupController(view), _view(&view), _settings(std::move(settings)), _monstersSettings(std::move(monstersSettings)),
      _monstersService(std::move(monstersService)), _playerState(std::move(playerState)), _assetsLoader(std::move(assetsLoader)),
      _rewardedVideoService(std::move(rewardedVideoService)) {
    view.CancelClicked.AddListener(this, &MonsterUnlockPopupController::OnCancel);
}

MonsterUnlockPopupController::~MonsterUnlockPopupController() { Unsubscribe(); }

void MonsterUnlockPopupController::OnDispose() {
    Unsubscribe();
    ClearPreview();
}

// Called from both OnDispose and the destructor, so it can run twice, and the view or the button
// controller may be absent by then.
void MonsterUnlockPopupController::Unsubscribe() {
    if (MonsterUnlockPopupView* view = _view.Get()) view->CancelClicked.RemoveListener(this, &MonsterUnlockPopupController::OnCancel);
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &MonsterUnlockPopupController::OnBuy);
}

void MonsterUnlockPopupController::OnInitialized() {
    MonsterUnlockPopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    if (!button) {
        LogError("The monster unlock popup has no call-to-action.");
        return;
    }
    // The button's controller reports back through Success, and that signal is the path to OnBuy.
    // Without a button none is created, so the popup can't be bought from.
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::MonsterUnlock, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &MonsterUnlockPopupController::OnBuy);
}

void MonsterUnlockPopupController::OnPopupShown(const MonsterUnlockData& data) {
    // Stored before the routine starts, so OnBuy and OnCancel act on this monster even while its
    // assets are still loading.
    _monsterType = data.Type;
    if (MonsterUnlockPopupView* view = _view.Get()) view->SetAdsEnabled(!data.IsFree);
    StartCoroutine(ShowRoutine(data.Type));
}

Engine::Routine MonsterUnlockPopupController::ShowRoutine(MonsterType type) {
    // Removes monsters from an earlier showing; overwriting their handles below would leave them
    // in the container with nothing tracking them.
    ClearPreview();
    MonsterSettingsData& monsterData = _monstersSettings->GetMonsterData(type);
    if (_assetsLoader) {
        Engine::Routine load = _assetsLoader->Load(monsterData.GetLoadableAssets());
        co_await std::move(load);
    }
    // Looked up only after the load, since the view may have gone while the routine was waiting.
    MonsterUnlockPopupView* view = _view.Get();
    Engine::Transform* container = view ? view->PreviewContainer() : nullptr;
    if (!container) co_return;
    // Indices 0 to 2 are read below. With fewer entries the routine ends before creating a monster
    // or showing the view.
    if (monsterData.Evolutions.size() < 3) {
        LogError("Monster " + ToString(type) + " has fewer than three evolutions to show.");
        co_return;
    }
    // Must be set before PlaceMonsters, which does nothing without it. Placing in turn comes
    // before Show, so the monsters already stand correctly when the view appears.
    _previewData = monsterData.PreviewData3D;
    _leftMonster = CreateMonster(monsterData.Evolutions[0], *container);
    _centerMonster = CreateMonster(monsterData.Evolutions[2], *container);
    _rightMonster = CreateMonster(monsterData.Evolutions[1], *container);
    PlaceMonsters();
    view->Show();
    DispatchEvent(GameEvents::Flash);
}

// Creates one evolution in the container and starts it idling. Null leaves that slot empty;
// placing and clearing skip it, so the other monsters still appear.
MonsterEvolutionView* MonsterUnlockPopupController::CreateMonster(const MonsterEvolutionData& evolution, Engine::Transform& container) {
    const auto prefab = evolution.PrefabReference().GetInstance();
    if (!prefab) return nullptr; // the reference has logged what failed
    Engine::GameObject* object = InstantiateTemplate(*prefab, container, true);
    auto* monster = object->GetComponent<MonsterEvolutionView>();
    if (!monster) {
        LogError("The template " + evolution.PrefabReference().AssetName() + " has no monster evolution.");
        // No handle refers to this object yet, so ClearPreview could not remove it later.
        Engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    monster->InitAnimations(evolution);
    monster->PlayAnimationImmediately(AnimationTrigger::Idle);
    return monster;
}

void MonsterUnlockPopupController::Update(float deltaTime) {
    if (!IsPopupShown()) return;
    // Speed times frame time keeps the turning independent of the frame rate: a speed of 30 over
    // 0.02 s gives a step of 0.6.
    if (MonsterUnlockPopupView* view = _view.Get()) view->AnimateRays(_settings->RaysSpeedA * deltaTime, _settings->RaysSpeedB * deltaTime);
    PlaceMonsters();
}

void MonsterUnlockPopupController::PlaceMonsters() {
    if (!_previewData) return;
    const auto place = [this](MonsterEvolutionView* monster, const MonsterPreviewTransformData& t) {
        if (!monster) return;
        Engine::Transform& transform = monster->GetTransform();
        // The monster's own scale is multiplied by the shared one, so 1.5 and 2 give 3. The shared
        // offset is added to the position unscaled.
        transform.SetLocalScale(Engine::Vector3(t.Scale * _previewData->Scale));
        transform.SetLocalPosition(t.Position + _previewData->Offset);
        // The rigs face +z; the preview shows them turned towards the viewer.
        transform.SetLocalRotation(t.Rotation * Engine::Rotation::Euler(0.0f, 180.0f, 0.0f));
    };
    place(_leftMonster.Get(), _previewData->LeftTransform);
    place(_centerMonster.Get(), _previewData->CenterTransform);
    place(_rightMonster.Get(), _previewData->RightTransform);
}

// Can be called with nothing on show, since empty handles are skipped. The loop goes over the
// handles' addresses so that the members themselves are cleared, and resetting the data stops
// PlaceMonsters until the next preview is built.
void MonsterUnlockPopupController::ClearPreview() {
    for (auto* handle : {&_leftMonster, &_centerMonster, &_rightMonster}) {
        if (MonsterEvolutionView* monster = handle->Get()) Engine::Object::DestroyImmediate(&monster->GetGameObject());
        *handle = nullptr;
    }
    _previewData.reset();
}

void MonsterUnlockPopupController::OnBuy() {
    // A success reported once the popup is no longer shown buys nothing.
    if (!IsPopupShown()) return;
    // The purchase and the team level are recorded before HidePopup, so the save made on hiding
    // includes both.
    _monstersService->PurchaseMonster(_monsterType);
    _monstersService->SetLastTeamLevel(_monsterType, _playerState->LevelNumber());
    DispatchEvent(MonsterEvents::Unlocked);
    HidePopup();
}

void MonsterUnlockPopupController::OnCancel() {
    if (!IsPopupShown()) return;
    // Cancelling only unlocks: it records no team level and sends no Unlocked event. This too
    // comes before hiding, so that the save includes it.
    _monstersService->UnlockMonster(_monsterType);
    HidePopup();
}

void MonsterUnlockPopupController::OnPopupHidden() {
    ClearPreview();
    _monstersService->SaveMonstersState();
    DispatchEvent(GameEvents::Flash);
}

} // namespace Game

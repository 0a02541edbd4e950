/*
 * Reacts to three game events: a beaten boss picks the monster and starts loading its picture, the
 * win popup's showing presents it, and the popup's hiding lets a finished one go. _type is the
 * monster picked last, while _monsterType is the one whose picture the view holds. The load has to
 * finish before the win popup shows; otherwise the preview stays hidden and that popup adds no
 * progress.
 */
#include "game/ui/popups/monsters/MonsterPreviewController.h"

#include "engine/reflect/AnyRef.h"
#include "engine/routines/Waits.h"
#include "framework/animation/Tweener.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"

#include <utility>

namespace Game {

using Events::GameEvents;

MonsterPreviewController::MonsterPreviewController(MonsterPreviewView& view, std::shared_ptr<GameModel> model,
                                                   std::shared_ptr<MonsterPreviewSettings> settings,
                                                   std::shared_ptr<MonstersService> monstersService,
                                                   std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _monstersService(std::move(monstersService)),
      _popupsManager(std::move(popupsManager)) {
    AddListener(GameEvents::BossBeaten, this, &MonsterPreviewController::OnBossBeaten);
    AddListener(GameEvents::WinPopupShown, this, &MonsterPreviewController::OnWinPopupShown);
    AddListener(GameEvents::WinPopupHidden, this, &MonsterPreviewController::OnWinPopupHidden);
}

void MonsterPreviewController::OnInitialized() {
    // Nothing is previewed until a boss is beaten.
    if (MonsterPreviewView* view = _view.Get()) view->SetVisible(false);
}

void MonsterPreviewController::OnDispose() {
    if (_loadableSprite) _loadableSprite->Release();
    _loadableSprite = nullptr;
}

// Worked out at each event from the model's current level type, not remembered from the time the
// boss was beaten.
bool MonsterPreviewController::IsAvailable() const {
    return _model->LevelType != LevelType::Bonus && _model->LevelType != LevelType::Gym && _type != MonsterType::Unknown;
}

void MonsterPreviewController::OnBossBeaten() {
    _type = _monstersService->GetNextLockedMonster();
    if (!IsAvailable()) return;
    SpriteReference* sprite = _monstersService->GetLargeLoadableSprite(_type);
    if (!sprite) return;
    // Only a different picture is released. When the same monster is still next, its sprite is
    // kept and the load is requested on it again.
    if (_loadableSprite && _loadableSprite != sprite) _loadableSprite->Release();
    _loadableSprite = sprite;
    StartCoroutine(sprite->LoadAsync());
}

void MonsterPreviewController::OnWinPopupShown() {
    MonsterPreviewView* view = _view.Get();
    if (!view) return;
    if (!IsAvailable() || !_loadableSprite || !_loadableSprite->IsLoaded()) {
        view->SetVisible(false);
        return;
    }
    // Changes the stored progress, so it comes after the checks above: a monster that can't be
    // shown gains no step here. The range runs from the old progress to the new.
    const Corvane::DataTypes::FloatRange range = _monstersService->UpdateMonsterProgress(_type);
    if (_monsterType != _type) {
        view->SetSprite(_loadableSprite->GetInstance());
        _monsterType = _type;
    }
    // The old progress is written before the view becomes visible, so the fill starts there and
    // not at a value left from an earlier popup.
    view->SetProgress(range.Min, true);
    view->SetVisible(true);
    StartCoroutine(FillRoutine(range));
    // Requested at once, without waiting for the fill to end.
    if (range.Max >= 1.0f) _popupsManager->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(_type, false)));
}

Engine::Routine MonsterPreviewController::FillRoutine(Corvane::DataTypes::FloatRange range) {
    Engine::WaitForSeconds wait(_settings->TweenDelay);
    co_await wait;
    Engine::Handle<MonsterPreviewView> handle = _view;
    Engine::Routine fill = Corvane::Animation::Tweener::Tween(_settings->TweenDuration, [handle, range](float p) {
        // The view is looked up at each step, so the tween can outlive it. From 0.25 to 0.5, p =
        // 0.5 gives 0.375, which the label shows as 38%.
        if (MonsterPreviewView* view = handle.Get()) view->SetProgress(range.Min + (range.Max - range.Min) * p, false);
    });
    co_await std::move(fill);
}

void MonsterPreviewController::OnWinPopupHidden() {
    if (!IsAvailable() || !_loadableSprite) return;
    // An unfinished monster keeps its picture for the next win popup.
    if (_monstersService->GetMonsterUnlockProgress(_type) < 1.0f) return;
    // The view drops the picture before its asset is released. Resetting _monsterType below makes
    // the next presentation set a sprite again.
    if (MonsterPreviewView* view = _view.Get()) view->SetSprite(nullptr);
    _loadableSprite->Release();
    _loadableSprite = nullptr;
    _monsterType = MonsterType::Unknown;
}

} // namespace Game

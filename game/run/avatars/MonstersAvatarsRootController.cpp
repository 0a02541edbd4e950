/*
 * Gives each monster type that joins the squad an avatar while views last. OnAddToSquad marks the
 * type pending and starts a coroutine that loads the picture, takes the next unused view and
 * creates the controller. _pending covers types still loading and _avatars those finished; restart
 * and disabling stop the coroutines and empty both.
 */
#include "game/run/avatars/MonstersAvatarsRootController.h"

#include "engine/scene/GameObject.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

MonstersAvatarsRootController::MonstersAvatarsRootController(MonstersAvatarsLayoutView& layout,
                                                             std::shared_ptr<std::vector<MonsterAvatarView*>> views,
                                                             std::shared_ptr<MonstersAvatarsService> service)
    : _layout(&layout), _views(std::move(views)), _service(std::move(service)) {
    layout.Show();
    if (_views) {
        for (MonsterAvatarView* view : *_views) {
            // Views start hidden; the avatar controller that takes one shows it from its
            // constructor.
            if (view) view->HideImmediately();
        }
    }
}

MonsterAvatarController* MonstersAvatarsRootController::Avatar(MonsterType type) const {
    auto it = _avatars.find(type);
    return it == _avatars.end() ? nullptr : it->second.get();
}

void MonstersAvatarsRootController::OnEnabled() {
    if (_isListening) return;
    _isListening = true;
    AddListener(MonsterEvents::AddToSquad, this, &MonstersAvatarsRootController::OnAddToSquad);
    AddListener(LevelEvents::Restart, this, &MonstersAvatarsRootController::OnRestart);
    AddListener(BattleEvents::Win, this, &MonstersAvatarsRootController::OnBattleWin);
}

void MonstersAvatarsRootController::OnDisabled() {
    if (_isListening) {
        _isListening = false;
        RemoveListener(MonsterEvents::AddToSquad, this, &MonstersAvatarsRootController::OnAddToSquad);
        RemoveListener(LevelEvents::Restart, this, &MonstersAvatarsRootController::OnRestart);
        RemoveListener(BattleEvents::Win, this, &MonstersAvatarsRootController::OnBattleWin);
    }
    // Stopped before the tables are emptied, so a picture still loading cannot create an avatar
    // after the cleanup.
    StopAllCoroutines();
    _pending.clear();
    if (_views) {
        for (MonsterAvatarView* view : *_views) {
            if (!view) continue;
            view->HideImmediately();
            view->ReleaseSprite();
        }
    }
    DisposeAvatars();
    // Comes last, once the views have let go of their pictures.
    _service->ReleaseSprites();
}

void MonstersAvatarsRootController::OnAddToSquad(const MonsterDataPtr& monster) {
    // The pending check matters while a picture loads: a second event for the same type would
    // otherwise start a second avatar.
    if (!monster || _avatars.count(monster->Type) || _pending.count(monster->Type)) return;
    _pending.insert(monster->Type);
    StartCoroutine(CreateAvatarRoutine(monster));
}

// The monster is taken by value so that the coroutine holds its own pointer across the load.
Engine::Routine MonstersAvatarsRootController::CreateAvatarRoutine(MonsterDataPtr monster) {
    Engine::Routine load = _service->LoadSprite(monster->Type);
    co_await std::move(load);
    // Removed before the view check, so a type that finds no view is not left pending and may try
    // again on a later event.
    _pending.erase(monster->Type);
    // Read after the load, not before: of two types loading together, the first to finish takes
    // view 0 and the other view 1. The count serves as the next index because avatars are removed
    // only all at once.
    const size_t index = _avatars.size();
    // More squad types than avatar views: the extra types have no avatar.
    if (!_views || index >= _views->size() || !(*_views)[index]) co_return;
    auto data = std::make_shared<MonsterAvatarData>();
    data->Model = monster->Model();
    data->Sprite = _service->GetSprite(monster->Type);
    data->View = Engine::Handle<MonsterAvatarView>((*_views)[index]);
    _avatars[monster->Type] = CreateController<MonsterAvatarController>(Engine::AnyRefs{Engine::AnyRef(data)});
    // Follows the controller's creation, which has already started showing the view, so the row is
    // laid out with the new avatar.
    if (MonstersAvatarsLayoutView* layout = _layout.Get()) layout->Redraw();
}

// Hides with the animation, unlike OnDisabled, and leaves the service's pictures loaded for the
// next attempt.
void MonstersAvatarsRootController::OnRestart() {
    if (_views) {
        for (MonsterAvatarView* view : *_views) {
            if (view) view->PlayHideAnimation();
        }
    }
    StopAllCoroutines();
    _pending.clear();
    DisposeAvatars();
}

// Only the views are hidden; the controllers stay in _avatars, so these types still count as
// having an avatar.
void MonstersAvatarsRootController::OnBattleWin() {
    if (!_views) return;
    for (MonsterAvatarView* view : *_views) {
        if (view) view->PlayHideAnimation();
    }
}

void MonstersAvatarsRootController::DisposeAvatars() {
    std::map<MonsterType, std::shared_ptr<MonsterAvatarController>> avatars;
    // Swapped out first, so _avatars is already empty if removing a controller leads back here,
    // while the local map keeps each controller alive through its removal.
    avatars.swap(_avatars);
    for (auto& [type, avatar] : avatars) RemoveController(*avatar, true);
}

} // namespace Game

/*
 * Drives the chest from level and game events: loading places and resets it, the arena's arrival
 * leads to ChestReached, and the final kick opens it and starts the fireworks. The two waiting
 * parts are static coroutines that get a weak pointer to the controller beside the raw one. After
 * each wait they test the weak pointer before touching the raw one, and any new wait must do the
 * same.
 */
#include "game/run/bonus/ChestController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::BonusEvents;
using Events::GameEvents;
using Events::LevelEvents;

ChestController::ChestController(ChestView& view, std::shared_ptr<GameModel> model, std::shared_ptr<ChestSettings> settings,
                                 std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _popupsManager(std::move(popupsManager)) {
    AddListener(LevelEvents::Loaded, this, &ChestController::OnLevelLoaded);
    AddListener(LevelEvents::Restart, this, &ChestController::OnRestart);
    AddListener(GameEvents::ArenaReached, this, &ChestController::OnArenaReached);
    AddListener(GameEvents::FinalKick, this, &ChestController::OnFinalKick);
}

void ChestController::OnDisabled() {
    if (ChestView* view = _view.Get()) view->GetGameObject().SetActive(false);
    StopAllCoroutines();
}

void ChestController::OnLevelLoaded() {
    ChestView* view = _view.Get();
    if (!view) return;
    const ArenaTransformData& arena = _model->LastArenaTransformData();
    // The offset is turned by the arena's rotation, so the chest keeps its place relative to the
    // arena whichever way the road runs.
    view->GetTransform().SetPositionAndRotation(arena.Position + arena.Rotation * _settings->Position, arena.Rotation);
    // Read back after the move, so the model receives the chest's new position and not the
    // previous level's.
    _model->ChestPosition = view->GetTransform().Position();
    view->GetGameObject().SetActive(true);
    view->ResetState();
}

void ChestController::OnRestart() {
    if (ChestView* view = _view.Get()) view->ResetState();
    // Also drops the arrival wait, the fireworks and any explosion still to come.
    StopAllCoroutines();
}

void ChestController::OnArenaReached() { StartCoroutine(ArrivalRoutine(weak_from_this(), this)); }

Engine::Routine ChestController::ArrivalRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ChestController* self) {
    // A copy of the shared pointer lets the condition be polled without going through self, which
    // may be gone by then.
    std::shared_ptr<GameModel> model = self->_model;
    Engine::WaitWhile reaching([model] { return model->IsArenaReaching(); });
    co_await reaching;
    if (life.expired()) co_return;
    if (model->IsSquadCanBeUpgraded()) {
        self->_popupsManager->ShowPopup(UpgradePopup);
        std::shared_ptr<Corvane::Popups::IPopupsManager> popups = self->_popupsManager;
        Engine::WaitUntil closed([popups] { return popups->IsEmpty(); });
        co_await closed;
        if (life.expired()) co_return;
    }
    self->DispatchEvent(BonusEvents::ChestReached);
}

void ChestController::OnFinalKick() {
    if (ChestView* view = _view.Get()) view->PlayOpenAnimation();
    DispatchEvent(BonusEvents::ChestOpened);
    StartCoroutine(FireworksRoutine(weak_from_this(), this));
}

Engine::Routine ChestController::FireworksRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ChestController* self) {
    Engine::WaitForSeconds delay(self->_settings->FireworksDelay);
    co_await delay;
    if (life.expired()) co_return;
    ChestView* view = self->_view.Get();
    if (!view) co_return;
    // Held as a local copy, so the loop does not depend on the view during the waits between
    // shots.
    const std::vector<Engine::Handle<Engine::ParticleSystem>> fireworks = view->Fireworks();
    for (const Engine::Handle<Engine::ParticleSystem>& handle : fireworks) {
        if (Engine::ParticleSystem* firework = handle.Get()) firework->Play(true);
        self->DispatchEvent(GameEvents::FireworksShot);
        // A listener of the event just sent may have released the controller, so this is tested
        // again before self is used.
        if (life.expired()) co_return;
        // Scheduled rather than awaited, so shots and explosions overlap: with a lifetime of 2 and
        // an interval of 0.5, the first explosion comes only after the fourth shot, at 1.5.
        self->DelayedCall(self->_settings->FireworksLifetime, [self] { self->DispatchEvent(GameEvents::FireworksExplosion); });
        Engine::WaitForSeconds interval(self->_settings->FireworksInterval);
        co_await interval;
        if (life.expired()) co_return;
    }
}

} // namespace Game

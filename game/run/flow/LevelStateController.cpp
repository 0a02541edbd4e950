/*
 * Turns level, battle and hero events into writes of the model's level state. Nearly all of them
 * set a fixed state whatever the state was before; a revive reads the current one to choose where
 * to go back to. No transition is checked, so the last event to arrive decides the state.
 */
#include "game/run/flow/LevelStateController.h"

#include "engine/app/Application.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::BigBossEvents;
using Events::GameEvents;
using Events::LevelEvents;

LevelStateController::LevelStateController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
    AddListener(LevelEvents::Loaded, this, &LevelStateController::OnLoaded);
    AddListener(LevelEvents::Started, [this] { SetState(LevelState::Gameplay); });
    // An arena win returns to Gameplay instead of BattleWin, so the next BattleEvents::Started
    // moves to Battle again.
    AddListener(BattleEvents::GymArenaWin, [this] { SetState(LevelState::Gameplay); });
    AddListener(BattleEvents::Started, [this] { SetState(LevelState::Battle); });
    AddListener(BigBossEvents::BattleStarted, [this] { SetState(LevelState::Battle); });
    AddListener(BattleEvents::Win, [this] { SetState(LevelState::BattleWin); });
    AddListener(BigBossEvents::BattleWin, [this] { SetState(LevelState::BattleWin); });
    AddListener(BattleEvents::Failed, [this] { SetState(LevelState::FailedInBattle); });
    AddListener(BigBossEvents::BattleFailed, [this] { SetState(LevelState::FailedInBattle); });
    AddListener(GameEvents::HeroDead, [this] { SetState(LevelState::FailedOnTrack); });
    AddListener(LevelEvents::Revive, this, &LevelStateController::OnRevive);
    AddListener(LevelEvents::Restart, this, &LevelStateController::OnRestart);
    AddListener(LevelEvents::Completed, [this] { SetState(LevelState::Completed); });
}

void LevelStateController::SetState(LevelState state) { _model->LevelState = state; }

void LevelStateController::CountAttempt() {
    if (!Engine::Application::IsEditor()) ++_model->LevelAttempt;
}

void LevelStateController::OnLoaded() {
    // The count starts over with a load, not with a restart: two restarts and one revive after
    // loading make 3 outside the editor.
    _model->LevelAttempt = 0;
    SetState(LevelState::Idle);
}

void LevelStateController::OnRevive() {
    CountAttempt();
    // The old state must still be in the model here, as it tells the two failures apart:
    // FailedInBattle resumes as Battle, while FailedOnTrack, like every other state, resumes as
    // Gameplay.
    SetState(_model->LevelState == LevelState::FailedInBattle ? LevelState::Battle : LevelState::Gameplay);
}

void LevelStateController::OnRestart() {
    CountAttempt();
    SetState(LevelState::Idle);
}

} // namespace Game

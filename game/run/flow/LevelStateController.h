#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The level state machine: the only writer of GameModel.LevelState, and the counter of
// LevelAttempt (restarts and revives; not counted inside the editor). Its events priority is
// High, so every other controller that hears the same event already sees the new state.
class LevelStateController : public Corvane::Essence::Controller {
public:
    explicit LevelStateController(std::shared_ptr<GameModel> model);

private:
    void SetState(LevelState state);
    void CountAttempt();
    void OnLoaded();
    void OnRevive();
    void OnRestart();

    std::shared_ptr<GameModel> _model;
};
REFLECT_TYPE(LevelStateController, Corvane::Essence::Controller);

} // namespace Game

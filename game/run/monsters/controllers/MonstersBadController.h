#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Moves the enemy team as a whole: it stands at the battle arena after the load, steps back
// when the hero arrives, runs ahead of him along the road in the running battle
// (MonstersSettings.RunningSpeedZ per fixed step, as the hero) and goes back to its first place
// on a restart.
class MonstersBadController : public Corvane::Essence::Controller, public Corvane::Essence::IFixedUpdatable {
public:
    // How far the team steps back along the arena's forward, and how long it takes.
    static constexpr float StepDistance = 6.0f;
    static constexpr float StepDuration = 1.5f;

    MonstersBadController(std::shared_ptr<GameModel> model, MonstersBadView& view, std::shared_ptr<MonstersSettings> settings,
                          std::shared_ptr<RoadService> road, MainArenaView& arena);

    void FixedUpdate() override;

    bool IsRunning() const { return _isRunning; }
    float Distance() const { return _distance; }
    const Engine::Vector3& InitialPosition() const { return _initialPos; }

private:
    void OnLoaded();
    void OnRestart();
    void OnArenaReached();
    void OnBattleStarted();
    void OnBattleFailed() { _isRunning = false; }
    Engine::Routine StepRoutine();
    void Stop();

    std::shared_ptr<GameModel> _model;
    MonstersBadView& _view;
    std::shared_ptr<MonstersSettings> _settings;
    std::shared_ptr<RoadService> _road;
    MainArenaView& _arena;
    Engine::Vector3 _initialPos{0.0f};
    float _distance = 0.0f;
    bool _isRunning = false;
};
REFLECT_TYPE(MonstersBadController, Corvane::Essence::Controller, Corvane::Essence::IFixedUpdatable);

} // namespace Game

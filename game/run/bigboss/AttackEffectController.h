#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/bigboss/AttackEffectView.h"
#include "game/shell/settings/gameplay/AttackEffectSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The big boss's tap duel: a beam of power between the companion and the boss. Taps push it
// towards the boss, the boss drains it (faster for a small companion, and without bound once he
// is angry); at 1 the companion wins, at 0 it loses. After a lost duel a revive lets the beam
// fill by itself. Nothing creates this controller in play: its start, BigBossEvents.BattleMiddle,
// comes only from the big boss.
class AttackEffectController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    enum class State { Disabled = 0, Idle = 1, Showing = 2, Battle = 3 };

    AttackEffectController(AttackEffectView& view, std::shared_ptr<GameModel> model, std::shared_ptr<AttackEffectSettings> settings);

    State CurrentState() const { return _state; }
    float Progress() const { return _progress; }
    float VisualProgress() const { return _visualProgress; }
    float DecreasePowerMultiplier() const { return _decreasePowerMultiplier; }
    bool IsTimeout() const { return _isTimeout; }
    bool IsAutoMode() const { return _isAutoMode; }

    void Reset();
    void StartBattle();
    void OnTouchBegan(const Engine::Vector3& position);
    void Update(float deltaTime) override;

protected:
    void OnDisabled() override;

private:
    Engine::Routine ShowRoutine();
    Engine::Routine AngerRoutine();
    Engine::Routine HideRoutine();
    void OnRevive();
    void End(bool isWin);
    void PlaceBeam();
    float DecreaseSpeed() const;

    Engine::Handle<AttackEffectView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<AttackEffectSettings> _settings;
    float _progress = 0.0f;
    float _visualProgress = 0.0f;
    float _decreasePowerMultiplier = 0.0f;
    State _state = State::Disabled;
    bool _isTimeout = false;
    bool _isAutoMode = false;
};
REFLECT_TYPE(AttackEffectController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game

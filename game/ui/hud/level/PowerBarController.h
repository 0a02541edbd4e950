#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/settings/interface/PowerBarSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/PowerBarView.h"

#include <memory>

namespace Game {

// The power bar at the end of a bonus level: shown when the chest is reached, the first tap
// starts a charge of ChargeDuration, each tap adds IncreaseStep, and the power drains at
// DecreaseSpeed per second between taps. The charge ends when the bar is full or the time is up,
// with GameEvents.PowerCharged once; the power reached stays in GameModel.Power for the
// multiplier.
class PowerBarController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    enum class State { Disabled = 0, Idle = 1, Charging = 2 };

    PowerBarController(PowerBarView& view, std::shared_ptr<GameModel> model, std::shared_ptr<PowerBarSettings> settings);

    State CurrentState() const { return _state; }
    float Value() const { return _value; }

    void Reset();
    void Show();
    void OnTouchBegan(const Engine::Vector3& position);
    // The drain while charging, on the capped frame delta.
    void Update(float deltaTime) override;

private:
    Engine::Routine ChargingRoutine();
    void Increase();
    void UpdateValue();
    void StopCharging();

    Engine::Handle<PowerBarView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<PowerBarSettings> _settings;
    float _value = 0.0f;
    float _prevValue = 0.0f;
    State _state = State::Disabled;
};
REFLECT_TYPE(PowerBarController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game

#pragma once

#include "framework/events/Signal.h"
#include "game/shell/data/MonsterEnums.h"

namespace Game {

// The run state of one monster.
class MonsterModel {
public:
    MonsterModel() = default;
    explicit MonsterModel(MonsterType type) : Type(type) {}

    // Fired with the new health before it is stored: a listener reading Health() still sees the
    // old value.
    Corvane::Signals::Signal<float> HealthChanged;

    MonsterType Type = MonsterType::Unknown;
    MonsterState State = MonsterState::Idle;
    MonsterSize Size = MonsterSize::Small;
    float TotalHealth = 0.0f;

    float Health() const { return _health; }
    void SetHealth(float health) {
        HealthChanged.Invoke(health);
        _health = health;
    }

    // False while Idle, DeadOnBattle or DeadOnTrack.
    bool IsActive() const {
        return State != MonsterState::Idle && State != MonsterState::DeadOnBattle && State != MonsterState::DeadOnTrack;
    }

private:
    float _health = 0.0f;
};

} // namespace Game

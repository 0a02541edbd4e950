#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Transform;
}

namespace Game {

// Two layers of rays turning about their local z axis, degrees per second of scaled time (so
// they stand still while the game is paused).
class RaysComponent : public Engine::Behaviour<RaysComponent> {
public:
    RaysComponent() = default;
    RaysComponent(const RaysComponent&) = default;

    Engine::Handle<Engine::Transform> _transformA;
    Engine::Handle<Engine::Transform> _transformB;
    float _speedA = -30.0f;
    float _speedB = -20.0f;

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

// Turns its own transform about its local z axis, degrees per second of scaled time.
class AutoRotationComponent : public Engine::Behaviour<AutoRotationComponent> {
public:
    AutoRotationComponent() = default;
    AutoRotationComponent(const AutoRotationComponent&) = default;

    float _rotationSpeed = -200.0f;

    void Update() override;
};

} // namespace Game

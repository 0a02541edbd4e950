#pragma once

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

// Sits on a pooled effect and returns it to its pool when its particle system has stopped,
// once per use: a second stop before the effect is taken again changes nothing.
class ReturnToPool : public Engine::Behaviour<ReturnToPool> {
public:
    // Set by the particle pool that created the effect.
    Engine::ObjectPool<Engine::ParticleSystem*>* _pool = nullptr;

    ReturnToPool() = default;
    // A copy belongs to no pool and no system until it wakes on its own object.
    ReturnToPool(const ReturnToPool& other) : Behaviour(other) {}

    Engine::ParticleSystem* System() const { return _system; }
    bool IsReleased() const { return _isReleased; }

    // The system's stop action becomes a call to this component. This runs when the effect is
    // first taken, before its system plays.
    void Awake() override;
    void OnEnable() override;
    // The system has stopped: back to the pool, unless this use was returned already.
    void OnParticleSystemStopped();

private:
    Engine::ParticleSystem* _system = nullptr;
    bool _isReleased = false;
};

} // namespace Game

#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Game {

// Warms the run's particle effects up once, so that their first real use does not stall: on its
// first frame it plays every effect, lets two frames pass, stops them all and removes its own
// object.
class EffectsInitializer : public Engine::Behaviour<EffectsInitializer> {
public:
    std::vector<Engine::Handle<Engine::ParticleSystem>> _effects;

    EffectsInitializer() = default;
    EffectsInitializer(const EffectsInitializer&) = default;

    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::Routine WarmUp(Engine::Handle<EffectsInitializer> self);
};

} // namespace Game

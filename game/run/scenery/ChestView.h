#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}
namespace Corvane::Animation::Base {
class Tween;
}

namespace Game {

// The chest at the end of a bonus level: a lid on an open tween, the open and gem-fountain
// effects, and the fireworks the chest controller fires.
class ChestView : public Engine::Behaviour<ChestView> {
public:
    Engine::Handle<Corvane::Animation::Base::Tween> _openAnimation;
    Engine::Handle<Engine::ParticleSystem> _openFX;
    Engine::Handle<Engine::ParticleSystem> _gemsFountainFX;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _fireworks;

    ChestView() = default;
    ChestView(const ChestView&) = default;

    const std::vector<Engine::Handle<Engine::ParticleSystem>>& Fireworks() const { return _fireworks; }

    // The lid back to closed; a running open animation stops.
    void ResetState();
    // The gem fountain and the open effect, and the lid opening.
    void PlayOpenAnimation();

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game

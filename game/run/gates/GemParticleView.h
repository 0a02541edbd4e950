#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Renderer;
class TrailRenderer;
} // namespace Engine

namespace Game {

// One gem of a chest gate's burst: shown with a fresh trail, hidden when it reaches the counter.
// Its spread and flight run as frame routines on it.
class GemParticleView : public Engine::Behaviour<GemParticleView> {
public:
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Handle<Engine::TrailRenderer> _trailRenderer;

    GemParticleView() = default;
    GemParticleView(const GemParticleView&) = default;

    bool IsShown() const;
    // Renderer on, the trail cleared.
    void Show();
    // Renderer off.
    void Hide();

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game

/*
 * Switches a gem on and off through its renderer alone, so the object itself stays active while
 * hidden.
 */
#include "game/run/gates/GemParticleView.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace Game {

bool GemParticleView::IsShown() const {
    const Engine::Renderer* renderer = _renderer.Get();
    return renderer && renderer->IsEnabled();
}

void GemParticleView::Show() {
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
    // Clearing drops the points of the last flight; a gem moved only after this call would draw a
    // streak from its old place.
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
}

void GemParticleView::Hide() {
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
}

void GemParticleView::OnCloned(const Engine::CloneMap& map) {
    _renderer = map.Remap(_renderer);
    _trailRenderer = map.Remap(_trailRenderer);
}

} // namespace Game

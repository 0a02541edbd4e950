/*
 * Starts and stops a throwable's trail through its emitting flag and time, keeping the original
 * time so that it can be restored after a stop.
 */
#include "game/run/pickups/ThrowableView.h"

#include "engine/render/LineRenderer.h"

namespace Game {

void ThrowableView::Start() {
    // Must be read before the first StopTrail, which overwrites the trail's own time with 0.
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) _trailTime = trail->Time;
}

void ThrowableView::PlayTrail() {
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Emitting = true;
        trail->Time = _trailTime;
    }
}

void ThrowableView::StopTrail() {
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Time = 0.0f;
        trail->Emitting = false;
    }
}

void ThrowableView::OnCloned(const Engine::CloneMap& map) {
    CollectableView::OnCloned(map);
    _trailRenderer = map.Remap(_trailRenderer);
}

} // namespace Game

/*
 * Turns a particle system's stop callback into one pool release per activation: Awake hooks the
 * callback, OnEnable rearms it and the first stop uses it up.
 */
#include "game/run/pools/ReturnToPool.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game {

void ReturnToPool::Awake() {
    _system = GetComponent<Engine::ParticleSystem>();
    if (_system) {
        _system->Main.StopAction = Engine::ParticleSystemStopAction::Callback;
        _system->Stopped = [this](Engine::ParticleSystem&) { OnParticleSystemStopped(); };
    }
    _isReleased = false;
}

void ReturnToPool::OnEnable() { _isReleased = false; }

void ReturnToPool::OnParticleSystemStopped() {
    if (_isReleased || !_system) return;
    // Set before the release, so a stop reported while the object is being deactivated is ignored.
    _isReleased = true;
    if (_pool) {
        _pool->Release(_system);
    } else {
        GetGameObject().SetActive(false);
    }
}

} // namespace Game

#include "framework/animation/tweens/TweenParticlesStart.h"

namespace Corvane::Animation {

void TweenParticlesStart::OnStartPlaying() {
    _isPlayed = false;
    if (Engine::ParticleSystem* system = _particleSystem.Get()) system->Stop(true);
}

void TweenParticlesStart::UpdateTime(float time) {
    if (_isPlayed) return;
    if (!(time >= _delay || time / _delay == 1.0f)) return;
    _isPlayed = true;
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (!system) return;
    // Play starts a stopped system from its beginning; one that is still running is stopped first so
    // that it, too, starts again from time 0.
    if (!system->IsStopped()) system->Stop(true);
    system->Play(true);
}

Engine::GameObject* TweenParticlesStart::GetSceneObject() const {
    Engine::ParticleSystem* system = _particleSystem.Get();
    return system ? &system->GetGameObject() : nullptr;
}

} // namespace Corvane::Animation

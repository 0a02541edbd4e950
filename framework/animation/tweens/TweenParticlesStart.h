#pragma once

#include "framework/animation/tweens/Tween.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"

namespace Corvane::Animation {

// Starts a particle effect, with its children, once per play-through, when the time first reaches the
// delay. The start of a play-through stops the effect; rewinding again without a new play-through does
// not start it twice.
class TweenParticlesStart : public Engine::Behaviour<TweenParticlesStart, Base::Tween> {
public:
    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    Engine::ParticleSystem* Target() const { return _particleSystem.Get(); }
    void SetTarget(Engine::ParticleSystem* particleSystem) { _particleSystem = particleSystem; }
    bool IsPlayed() const { return _isPlayed; }

    void UpdateTime(float time) override;
    float GetDuration() override { return _delay; }
    Engine::GameObject* GetSceneObject() const override;
    void OnCloned(const Engine::CloneMap& map) override { _particleSystem = map.Remap(_particleSystem); }

protected:
    void OnStartPlaying() override;

private:
    float _delay = 0.0f;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    bool _isPlayed = false;
};

} // namespace Corvane::Animation

#pragma once

#include "framework/animation/tweens/Tween.h"

#include "engine/scene/Object.h"

namespace Corvane::Animation::Base {

// Puts a delay in front of another tween.
class TweenLink : public Engine::Behaviour<TweenLink, Tween> {
public:
    Tween* Target() const { return _tween.Get(); }
    void SetTarget(Tween* tween) { _tween = tween; }
    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }

    // The linked tween gets time - (delay + group delay), or 0 before that.
    void UpdateTime(float time) override;
    // Group delay + delay + the linked tween's duration.
    float GetDuration() override;
    Engine::GameObject* GetSceneObject() const override;
    void OnCloned(const Engine::CloneMap& map) override { _tween = map.Remap(_tween); }

protected:
    void OnStartPlaying() override;

private:
    Engine::Handle<Tween> _tween;
    float _delay = 0.0f;
};

} // namespace Corvane::Animation::Base

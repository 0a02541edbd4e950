#pragma once

#include "framework/animation/tweens/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

// Tweens that switch a flag: its target value at the end of the span, its opposite before. They do
// not use the group delay.

namespace Corvane::Animation {

namespace Detail {

class TweenFlagBase : public Base::Tween {
public:
    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    bool TargetValue() const { return _targetValue; }
    void SetTargetValue(bool targetValue) { _targetValue = targetValue; }

    // n = time / duration before the end, 1 from the end on; a changed n sets the flag to
    // (n == 1) == target value.
    void UpdateTime(float time) override;
    float GetDuration() override { return _duration; }

protected:
    TweenFlagBase() = default;
    TweenFlagBase(const TweenFlagBase&) = default;

    virtual void SetFlag(bool value) = 0;

private:
    float _duration = 0.0f;
    bool _targetValue = false;
    float _normalizedTime = -1.0f;
};

} // namespace Detail

// Shows or hides a scene object.
class TweenActive : public Engine::Behaviour<TweenActive, Detail::TweenFlagBase> {
public:
    Engine::GameObject* Target() const { return _sceneObject.Get(); }
    void SetTarget(Engine::GameObject* sceneObject) { _sceneObject = sceneObject; }

    Engine::GameObject* GetSceneObject() const override { return _sceneObject.Get(); }
    void OnCloned(const Engine::CloneMap& map) override { _sceneObject = map.Remap(_sceneObject); }

protected:
    void SetFlag(bool value) override;

private:
    Engine::Handle<Engine::GameObject> _sceneObject;
};

// Switches a canvas group's interactable and raycast-blocking flags together.
class TweenCanvasInteractable : public Engine::Behaviour<TweenCanvasInteractable, Detail::TweenFlagBase> {
public:
    Engine::CanvasGroup* Target() const { return _canvasGroup.Get(); }
    void SetTarget(Engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

    Engine::GameObject* GetSceneObject() const override;
    void OnCloned(const Engine::CloneMap& map) override { _canvasGroup = map.Remap(_canvasGroup); }

protected:
    void SetFlag(bool value) override;

private:
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
};

} // namespace Corvane::Animation

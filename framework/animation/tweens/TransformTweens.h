#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/scene/Transform.h"

// Tweens of a transform's local scale, position and rotation, and the damped rotation shakes.

namespace Corvane::Animation {

// Local scale = (v, v, v).
class TweenScale : public Engine::Behaviour<TweenScale, Base::TweenFloatTargetBase<Engine::Transform>> {
protected:
    void UpdateValue(float ratio) override;
};

class TweenScaleVector : public Engine::Behaviour<TweenScaleVector, Base::TweenTransformBase> {
protected:
    void UpdateValue(float ratio) override;
};

class TweenPosition : public Engine::Behaviour<TweenPosition, Base::TweenTransformBase> {
protected:
    void UpdateValue(float ratio) override;
};

// Local rotation from the eased Euler angles, each axis turning the shortest way.
class TweenRotation : public Engine::Behaviour<TweenRotation, Base::TweenTransformBase> {
protected:
    void UpdateValue(float ratio) override;
};

namespace Detail {

// One Euler angle of the local rotation swings (1 - r) x amplitude x sin(cycles x pi x r) degrees: a
// wobble that dies out at the end. The other two angles are kept as read back.
class TweenShakeRotation : public Base::TweenSingleBase {
public:
    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float amplitude) { _amplitude = amplitude; }
    int ShakeCycles() const { return _shakeCycles; }
    void SetShakeCycles(int shakeCycles) { _shakeCycles = shakeCycles; }
    Engine::Transform* Target() const { return _transform.Get(); }
    void SetTarget(Engine::Transform* transform) { _transform = transform; }

    Engine::GameObject* GetSceneObject() const override;
    void OnCloned(const Engine::CloneMap& map) override { _transform = map.Remap(_transform); }

    // The swing at eased ratio r, in degrees.
    float GetAngle(float ratio) const;

protected:
    explicit TweenShakeRotation(int axis) : _axis(axis) {}
    TweenShakeRotation(const TweenShakeRotation&) = default;

    void UpdateValue(float ratio) override;

private:
    int _axis; // 1: y, 2: z
    float _amplitude = 10.0f;
    int _shakeCycles = 4;
    Engine::Handle<Engine::Transform> _transform;
};

} // namespace Detail

class TweenShakeRotationY : public Engine::Behaviour<TweenShakeRotationY, Detail::TweenShakeRotation> {
public:
    TweenShakeRotationY() : Behaviour(1) {}
};

class TweenShakeRotationZ : public Engine::Behaviour<TweenShakeRotationZ, Detail::TweenShakeRotation> {
public:
    TweenShakeRotationZ() : Behaviour(2) {}
};

} // namespace Corvane::Animation

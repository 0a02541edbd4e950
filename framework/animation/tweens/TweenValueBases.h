/*
 * Keeps the start and end values and the target handles that concrete tweens build on.
 * TweenSingleBase works out an eased ratio from the time and passes it to UpdateValue, which these
 * classes leave to their subclasses; an override can turn the ratio into a value with the getters
 * here. Targets are looked up through their handle at each use, so a missing one shows up as null,
 * and cloning passes the handle through the clone map.
 */
#pragma once

#include "framework/animation/tweens/TweenSingleBase.h"
#include "framework/animation/tweens/TweenValues.h"

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

// The value bases of the single-value tweens: a float, a 2D vector on a UI rectangle, a 3D vector
// (or Euler rotation) on a transform. The ratios they take are not clamped.

namespace Corvane::Animation::Base {

// Knows no target itself; TweenFloatTargetBase adds one, with the scene object lookup and the
// clone remapping.
class TweenFloatBase : public TweenSingleBase {
public:
    const DataTypes::TweenFloatValue& Value() const { return _value; }
    void SetValue(const DataTypes::TweenFloatValue& value) { _value = value; }
    void SetValue(float start, float end) { _value = {start, end}; }

    // Start + (End - Start) x ratio.
    float GetValue(float ratio) const { return _value.Start + (_value.End - _value.Start) * ratio; }

protected:
    TweenFloatBase() = default;
    // Declaring the copy constructor suppresses the implicit move constructor, so moving such a
    // tween copies it.
    TweenFloatBase(const TweenFloatBase&) = default;

private:
    DataTypes::TweenFloatValue _value;
};

class TweenRectTransformBase : public TweenSingleBase {
public:
    const Engine::Vector2& StartValue() const { return _startValue; }
    const Engine::Vector2& EndValue() const { return _endValue; }
    // New values can take effect only at the next UpdateValue call, which TweenSingleBase skips
    // while the raw ratio is unchanged: values set after the end wait until the time goes back
    // before it.
    void SetValues(const Engine::Vector2& startValue, const Engine::Vector2& endValue) {
        _startValue = startValue;
        _endValue = endValue;
    }
    Engine::RectTransform* Target() const { return _transform.Get(); }
    void SetTarget(Engine::RectTransform* transform) { _transform = transform; }

    // From (0, 10) to (100, 30), a ratio of 1.2 from an overshooting easing gives (120, 34).
    Engine::Vector2 GetValue(float ratio) const {
        return {_startValue.x + (_endValue.x - _startValue.x) * ratio,
                _startValue.y + (_endValue.y - _startValue.y) * ratio};
    }
    Engine::GameObject* GetSceneObject() const override {
        Engine::RectTransform* rect = _transform.Get();
        return rect ? &rect->GetGameObject() : nullptr;
    }
    void OnCloned(const Engine::CloneMap& map) override { _transform = map.Remap(_transform); }

protected:
    TweenRectTransformBase() = default;
    TweenRectTransformBase(const TweenRectTransformBase&) = default;

    Engine::Vector2 _startValue{0.0f};
    Engine::Vector2 _endValue{0.0f};
    Engine::Handle<Engine::RectTransform> _transform;
};

// The same two triples serve as a plain vector or as Euler angles in degrees; the subclass decides
// by the getter it calls.
class TweenTransformBase : public TweenSingleBase {
public:
    const Engine::Vector3& StartValue() const { return _startValue; }
    const Engine::Vector3& EndValue() const { return _endValue; }
    void SetValues(const Engine::Vector3& startValue, const Engine::Vector3& endValue) {
        _startValue = startValue;
        _endValue = endValue;
    }
    Engine::Transform* Target() const { return _transform.Get(); }
    void SetTarget(Engine::Transform* transform) { _transform = transform; }

    // From (0, 0, 0) to (4, 8, -4), ratio 0.25 gives (1, 2, -1).
    Engine::Vector3 GetVectorValue(float ratio) const;
    // The rotation from three Euler angles in degrees, each turning the shortest way from start to end.
    Engine::Quaternion GetQuaternionValue(float ratio) const;
    Engine::GameObject* GetSceneObject() const override {
        Engine::Transform* transform = _transform.Get();
        return transform ? &transform->GetGameObject() : nullptr;
    }
    void OnCloned(const Engine::CloneMap& map) override { _transform = map.Remap(_transform); }

protected:
    TweenTransformBase() = default;
    TweenTransformBase(const TweenTransformBase&) = default;

    Engine::Vector3 _startValue{0.0f};
    Engine::Vector3 _endValue{0.0f};
    Engine::Handle<Engine::Transform> _transform;
};

} // namespace Corvane::Animation::Base

namespace Corvane::Animation::Base {

// A float tween with one target component (a rectangle, a transform, a canvas group, a graphic).
template <class TargetType>
class TweenFloatTargetBase : public TweenFloatBase {
public:
    TargetType* Target() const { return _target.Get(); }
    void SetTarget(TargetType* target) { _target = target; }

    // TargetType must have a GetGameObject() that returns a reference, because its address is
    // taken here.
    Engine::GameObject* GetSceneObject() const override {
        TargetType* target = _target.Get();
        return target ? &target->GetGameObject() : nullptr;
    }
    void OnCloned(const Engine::CloneMap& map) override { _target = map.Remap(_target); }

protected:
    TweenFloatTargetBase() = default;
    TweenFloatTargetBase(const TweenFloatTargetBase&) = default;

    Engine::Handle<TargetType> _target;
};

} // namespace Corvane::Animation::Base

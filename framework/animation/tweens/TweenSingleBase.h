#pragma once

#include "framework/animation/Easing.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/animation/tweens/TweenValues.h"

#include "engine/curves/AnimationCurve.h"

#include <functional>

namespace Corvane::Animation::Base {

// One eased value over `_cycles` repeats of `Duration` seconds, after `Delay` (+ the group delay).
// The raw ratio climbs from 0 towards 1 within each cycle and is exactly 1 only at and after the end,
// so the end state is always the full value. The ratio handed to UpdateValue is the eased one and is
// not clamped: an overshooting easing moves the value past its end and back.
class TweenSingleBase : public Tween {
public:
    using EasingType = DataTypes::EasingType;

    // Editor-side flag set and cleared by the editor's "Set Playback Enabled" / "Set Playback Disabled"
    // commands; nothing reads it while the game runs.
    bool IsPlaybackAvailable() const { return _isPlaybackAvailable; }
    void SetPlaybackEnabled() { _isPlaybackAvailable = true; }
    void SetPlaybackDisabled() { _isPlaybackAvailable = false; }

    // The curve or the `Curve` choice's authored curve. Both are read once, at the first update.
    EasingType Easing() const { return _easing; }
    void SetEasing(EasingType easing) { _easing = easing; }
    const Engine::AnimationCurve& Curve() const { return _curve; }
    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }
    int Cycles() const { return _cycles; }
    void SetCycles(int cycles) { _cycles = cycles; }
    const DataTypes::TweenTimingsValue& Timings() const { return _timings; }
    void SetTimings(const DataTypes::TweenTimingsValue& timings) { _timings = timings; }
    void SetTimings(float duration, float delay) { _timings = {duration, delay}; }
    // The last raw ratio applied; -1 before the first update.
    float NormalizedTime() const { return _normalizedTime; }

    // Delay + GroupDelay + Duration x cycles.
    float GetDuration() override;
    void UpdateTime(float time) override;

protected:
    TweenSingleBase() = default;
    TweenSingleBase(const TweenSingleBase&) = default;

    // Applies an eased ratio to the target.
    virtual void UpdateValue(float ratio) = 0;
    // Builds the easing function; a later change of the easing or the curve has no effect.
    void InitializeEasing();
    float Ease(float ratio);

private:
    bool _isPlaybackAvailable = false;
    EasingType _easing = EasingType::Linear;
    Engine::AnimationCurve _curve;
    int _cycles = 1;
    DataTypes::TweenTimingsValue _timings;
    std::function<float(float)> _easingMethod;
    float _normalizedTime = -1.0f;
};

} // namespace Corvane::Animation::Base

/*
 * Turns elapsed time into a raw ratio within the current cycle, eases it and hands it to
 * UpdateValue, unless the raw ratio is the one applied last. The easing function is built on first
 * use and then kept.
 */
#include "framework/animation/tweens/TweenSingleBase.h"

#include <cmath>

namespace Corvane::Animation::Base {

float TweenSingleBase::GetDuration() {
    return _timings.Delay + GroupDelay + _timings.Duration * static_cast<float>(_cycles);
}

void TweenSingleBase::InitializeEasing() {
    if (_easing == EasingType::Curve) {
        _easingMethod = [curve = _curve](float ratio) { return curve.Evaluate(ratio); };
    } else {
        _easingMethod = DataTypes::Easing::GetEasingMethod(_easing);
    }
}

float TweenSingleBase::Ease(float ratio) {
    if (!_easingMethod) InitializeEasing();
    return _easingMethod(ratio);
}

void TweenSingleBase::UpdateTime(float time) {
    const float duration = GetDuration();
    if (!_easingMethod) InitializeEasing();
    const float start = _timings.Delay + GroupDelay;
    // With delay 1, no group delay, duration 2 and 3 cycles, time 4 gives fmod(1.5, 1) = 0.5, and
    // time 7 gives 1.
    float raw;
    if (time < start) {
        raw = 0.0f;
    } else if (time < duration) {
        // A zero cycle length makes the duration equal the start, so this never divides by zero.
        raw = std::fmod((time - start) / _timings.Duration, 1.0f);
    } else {
        raw = 1.0f;
    }
    if (raw == _normalizedTime) return;
    UpdateValue(_easingMethod(raw));
    _normalizedTime = raw;
}

} // namespace Corvane::Animation::Base

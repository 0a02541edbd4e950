/*
 * Tweens a shared float over real time through one coroutine template, instantiated as a routine
 * or as a task. The four public functions differ in the clamp flag, the token and the coroutine
 * type they pass on. Progress lives in the coroutine's own timer, while the result is written
 * straight into the caller's object, so two tweens on one value overwrite each other.
 */
#include "framework/extensions/scene/FloatValueExtensions.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Corvane::Extensions {

namespace {

// From 10 to 20 without a curve, t = 1.2 gives 22 unclamped and 20 clamped. The clamp bounds the
// curve's input, not its output, so a curve that overshoots still passes the end.
float ValueAt(float startValue, float endValue, float t, const FloatValueExtensions::Curve& curve, bool clamped) {
    if (clamped) t = std::clamp(t, 0.0f, 1.0f);
    const float shaped = curve ? curve->Evaluate(t) : t;
    return startValue + shaped * (endValue - startValue);
}

// The frame loop of a value tween, as a routine or as a task; a routine's empty token never cancels.
template <class Coroutine>
Coroutine ValueFrames(FloatValueExtensions::FloatValue& value, float startValue, float endValue, float time,
                      FloatValueExtensions::Curve curve, bool clamped, Engine::CancellationToken token) {
    // Written as a negated test so that a NaN time also finishes here; it also keeps the division
    // by time below away from zero.
    if (!(time > 0.0f)) {
        value.Value = ValueAt(startValue, endValue, 1.0f, curve, clamped);
        co_return;
    }
    value.Value = startValue;
    float timer = 0.0f;
    while (timer < time) {
        // The delta is added before the value is computed: with time 1 and steps of 0.4, t runs
        // 0.4, 0.8, 1.2.
        timer += Engine::Time::UnscaledDeltaTime();
        value.Value = ValueAt(startValue, endValue, timer / time, curve, clamped);
        // Named: g++ 12 mishandles temporaries with destructors inside co_await.
        Engine::NextFrame nextFrame(token);
        // The wait follows the last write too, so the tween completes one frame after its final
        // value is set. A cancelled wait leaves the value at its latest step.
        co_await nextFrame;
    }
}

} // namespace

Engine::Routine FloatValueExtensions::TweenValue(FloatValue& floatValue, float startValue, float endValue, float time,
                                                 Curve curve) {
    return ValueFrames<Engine::Routine>(floatValue, startValue, endValue, time, std::move(curve), false, {});
}

Engine::Routine FloatValueExtensions::TweenValueClamped(FloatValue& floatValue, float startValue, float endValue,
                                                        float time, Curve curve) {
    return ValueFrames<Engine::Routine>(floatValue, startValue, endValue, time, std::move(curve), true, {});
}

Engine::Task<> FloatValueExtensions::TweenValueAsync(FloatValue& floatValue, float startValue, float endValue, float time,
                                                     Curve curve, Engine::CancellationToken token) {
    return ValueFrames<Engine::Task<>>(floatValue, startValue, endValue, time, std::move(curve), false,
                                        std::move(token));
}

Engine::Task<> FloatValueExtensions::TweenValueClampedAsync(FloatValue& floatValue, float startValue, float endValue,
                                                            float time, Curve curve, Engine::CancellationToken token) {
    return ValueFrames<Engine::Task<>>(floatValue, startValue, endValue, time, std::move(curve), true,
                                        std::move(token));
}

} // namespace Corvane::Extensions

#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace Corvane::Animation {

// Anything whose alpha the fades drive: the UI toolkit's canvas group, or any other component with
// SetAlpha(float).
template <typename T>
concept AlphaGroup = requires(T& group, float alpha) { group.SetAlpha(alpha); };

// One-off animations written inline: call an action every frame for a while, hand it a progress from 0 to 1
// (optionally shaped by an animation curve or an easing function), a value moving from a start to an end, fade
// a group in or out, or call an action after a delay.
//
// Each member comes as a frame routine (nothing runs until the caller starts it on a host; it stops when its
// host stops it) and as an async task (its first step runs inside the call; it observes its token at every
// frame wait). All of them but the delayed calls run one loop: at each step, while the elapsed time is below
// totalTime, add the frame delta (scaled, or unscaled for the *Unscaled members), apply the effect with
// p = clamp01(elapsed / totalTime) and wait one frame. So the first effect already counts one frame, the last
// one has p = 1 exactly, and the routine ends one frame after it. A totalTime of 0 or less applies the end
// state (p = 1) once and ends at once. With the game time scale at 0 the scaled members still apply their
// effect every frame, with an unchanged p.
//
// A cancelled token ends a task as cancelled after the effect of the current step; an already cancelled token
// still lets the first step run. An exception thrown by an action faults the task (a routine: logs and ends).
// A faded group that is destroyed ends its fade quietly (a task: as cancelled).
class Tweener {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    using EasingMethod = std::function<float(float)>;

    // Calls completeAction once after totalTime seconds of real time (unaffected by the time scale).
    static Engine::Routine DelayedCall(float totalTime, Action completeAction);
    // Calls completeAction once after totalTime seconds of scaled game time; never when cancelled first.
    static Engine::Task<> DelayedCallAsync(float totalTime, Action completeAction, Engine::CancellationToken token = {});

    static Engine::Routine UpdateDuringTime(float totalTime, Action updateAction);
    static Engine::Routine UpdateDuringTimeUnscaled(float totalTime, Action updateAction);
    static Engine::Task<> UpdateDuringTimeAsync(float totalTime, Action updateAction, Engine::CancellationToken token = {});
    static Engine::Task<> UpdateDuringTimeUnscaledAsync(float totalTime, Action updateAction,
                                                        Engine::CancellationToken token = {});

    // updateAction(p)
    static Engine::Routine Tween(float totalTime, FloatAction updateAction);
    static Engine::Routine TweenUnscaled(float totalTime, FloatAction updateAction);
    static Engine::Task<> TweenAsync(float totalTime, FloatAction updateAction, Engine::CancellationToken token = {});
    static Engine::Task<> TweenUnscaledAsync(float totalTime, FloatAction updateAction, Engine::CancellationToken token = {});
    // updateAction(curve(p)); the curve is copied, its values are not clamped.
    static Engine::Routine Tween(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction);
    static Engine::Routine TweenUnscaled(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction);
    static Engine::Task<> TweenAsync(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction,
                                     Engine::CancellationToken token = {});
    static Engine::Task<> TweenUnscaledAsync(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction,
                                             Engine::CancellationToken token = {});
    // updateAction(easing(p)); the easing's values are not clamped.
    static Engine::Routine Tween(float totalTime, EasingMethod easing, FloatAction updateAction);
    static Engine::Routine TweenUnscaled(float totalTime, EasingMethod easing, FloatAction updateAction);
    static Engine::Task<> TweenAsync(float totalTime, EasingMethod easing, FloatAction updateAction,
                                     Engine::CancellationToken token = {});
    static Engine::Task<> TweenUnscaledAsync(float totalTime, EasingMethod easing, FloatAction updateAction,
                                             Engine::CancellationToken token = {});

    // updateAction(startValue + p * (endValue - startValue))
    static Engine::Routine TweenValue(float startValue, float endValue, float totalTime, FloatAction updateAction);
    static Engine::Routine TweenValueUnscaled(float startValue, float endValue, float totalTime, FloatAction updateAction);
    static Engine::Task<> TweenValueAsync(float startValue, float endValue, float totalTime, FloatAction updateAction,
                                          Engine::CancellationToken token = {});
    static Engine::Task<> TweenValueUnscaledAsync(float startValue, float endValue, float totalTime,
                                                  FloatAction updateAction, Engine::CancellationToken token = {});
    // updateAction(startValue + curve(p) * (endValue - startValue))
    static Engine::Routine TweenValue(float startValue, float endValue, float totalTime, Engine::AnimationCurve curve,
                                      FloatAction updateAction);
    static Engine::Routine TweenValueUnscaled(float startValue, float endValue, float totalTime,
                                              Engine::AnimationCurve curve, FloatAction updateAction);
    static Engine::Task<> TweenValueAsync(float startValue, float endValue, float totalTime, Engine::AnimationCurve curve,
                                          FloatAction updateAction, Engine::CancellationToken token = {});
    static Engine::Task<> TweenValueUnscaledAsync(float startValue, float endValue, float totalTime,
                                                  Engine::AnimationCurve curve, FloatAction updateAction,
                                                  Engine::CancellationToken token = {});
    // updateAction(startValue + easing(p) * (endValue - startValue))
    static Engine::Routine TweenValue(float startValue, float endValue, float totalTime, EasingMethod easing,
                                      FloatAction updateAction);
    static Engine::Routine TweenValueUnscaled(float startValue, float endValue, float totalTime, EasingMethod easing,
                                              FloatAction updateAction);
    static Engine::Task<> TweenValueAsync(float startValue, float endValue, float totalTime, EasingMethod easing,
                                          FloatAction updateAction, Engine::CancellationToken token = {});
    static Engine::Task<> TweenValueUnscaledAsync(float startValue, float endValue, float totalTime, EasingMethod easing,
                                                  FloatAction updateAction, Engine::CancellationToken token = {});

    // Group alpha = p (to one) or clamp01(1 - elapsed / totalTime) (to zero).
    template <AlphaGroup Group>
    static Engine::Routine TweenAlphaToOne(Group& canvasGroup, float totalTime) {
        return Run(totalTime, TimeBase::Scaled, AlphaEffect(canvasGroup, false));
    }
    template <AlphaGroup Group>
    static Engine::Routine TweenAlphaToZero(Group& canvasGroup, float totalTime) {
        return Run(totalTime, TimeBase::Scaled, AlphaEffect(canvasGroup, true));
    }
    template <AlphaGroup Group>
    static Engine::Routine TweenAlphaToOneUnscaled(Group& canvasGroup, float totalTime) {
        return Run(totalTime, TimeBase::Unscaled, AlphaEffect(canvasGroup, false));
    }
    template <AlphaGroup Group>
    static Engine::Routine TweenAlphaToZeroUnscaled(Group& canvasGroup, float totalTime) {
        return Run(totalTime, TimeBase::Unscaled, AlphaEffect(canvasGroup, true));
    }
    template <AlphaGroup Group>
    static Engine::Task<> TweenAlphaToOneAsync(Group& canvasGroup, float totalTime, Engine::CancellationToken token = {}) {
        return RunAsync(totalTime, TimeBase::Scaled, AlphaEffect(canvasGroup, false), std::move(token));
    }
    template <AlphaGroup Group>
    static Engine::Task<> TweenAlphaToZeroAsync(Group& canvasGroup, float totalTime, Engine::CancellationToken token = {}) {
        return RunAsync(totalTime, TimeBase::Scaled, AlphaEffect(canvasGroup, true), std::move(token));
    }
    template <AlphaGroup Group>
    static Engine::Task<> TweenAlphaToOneUnscaledAsync(Group& canvasGroup, float totalTime,
                                                       Engine::CancellationToken token = {}) {
        return RunAsync(totalTime, TimeBase::Unscaled, AlphaEffect(canvasGroup, false), std::move(token));
    }
    template <AlphaGroup Group>
    static Engine::Task<> TweenAlphaToZeroUnscaledAsync(Group& canvasGroup, float totalTime,
                                                        Engine::CancellationToken token = {}) {
        return RunAsync(totalTime, TimeBase::Unscaled, AlphaEffect(canvasGroup, true), std::move(token));
    }

    enum class TimeBase { Scaled, Unscaled };

    // The one loop every member but the delayed calls runs; effect receives p.
    static Engine::Routine Run(float totalTime, TimeBase timeBase, FloatAction effect);
    static Engine::Task<> RunAsync(float totalTime, TimeBase timeBase, FloatAction effect, Engine::CancellationToken token);

private:
    // Scene objects are held by a handle, so a group destroyed during its fade is never touched.
    template <AlphaGroup Group>
    static FloatAction AlphaEffect(Group& canvasGroup, bool toZero) {
        if constexpr (std::is_base_of_v<Engine::Object, Group>) {
            return [group = Engine::Handle<Group>(&canvasGroup), toZero](float p) {
                Group* live = group.Get();
                if (live == nullptr) throw Engine::OperationCanceledException();
                live->SetAlpha(toZero ? 1.0f - p : p);
            };
        } else {
            return [group = &canvasGroup, toZero](float p) { group->SetAlpha(toZero ? 1.0f - p : p); };
        }
    }
};

} // namespace Corvane::Animation

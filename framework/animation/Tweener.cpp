/*
 * Runs timed animations by calling an action once per frame with a progress or a value derived
 * from it. Each public tween wraps the caller's action in small closures that turn p into what the
 * action expects, then passes the result with a time base to Run or RunAsync. Both start the same
 * coroutine template, RunFrames, which owns the clock and the closure until it ends, so tweens
 * share no state with each other. The delayed calls bypass that loop and wait once.
 */
#include "framework/animation/Tweener.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Corvane::Animation {

namespace {

// Read anew at every step, so a change of the time scale during a tween affects its remaining
// frames, not the progress already made.
float FrameDelta(Tweener::TimeBase timeBase) {
    return timeBase == Tweener::TimeBase::Scaled ? Engine::Time::DeltaTime() : Engine::Time::UnscaledDeltaTime();
}

// A delay that is not a positive number of seconds (NaN included) waits one frame instead of forever.
double DelaySeconds(float totalTime) { return totalTime > 0.0f ? static_cast<double>(totalTime) : 0.0; }

// totalTime must be positive, which RunFrames checks before its loop. The last frame usually
// overshoots, and the clamp turns 0.6 / 0.5 = 1.2 into 1.
float Progress(float elapsed, float totalTime) { return std::clamp(elapsed / totalTime, 0.0f, 1.0f); }

// Drops p so that a plain action fits the shared loop. An empty action is not noticed here; it
// throws std::bad_function_call at the first step.
Tweener::FloatAction Ignoring(Tweener::Action action) {
    return [action = std::move(action)](float) { action(); };
}

// The easing runs once per step, just before the action, and its result is passed on unclamped:
// BackIn at p = 0.5 hands the action -0.375.
Tweener::FloatAction Shaped(Tweener::EasingMethod easing, Tweener::FloatAction action) {
    return [easing = std::move(easing), action = std::move(action)](float p) { action(easing(p)); };
}

// The closure owns its curve, so the caller's curve may change or go away while the tween runs.
Tweener::FloatAction Curved(Engine::AnimationCurve curve, Tweener::FloatAction action) {
    return [curve = std::move(curve), action = std::move(action)](float p) { action(curve.Evaluate(p)); };
}

Tweener::FloatAction Valued(float startValue, float endValue, Tweener::EasingMethod shape, Tweener::FloatAction action) {
    return [startValue, endValue, shape = std::move(shape), action = std::move(action)](float p) {
        action(startValue + shape(p) * (endValue - startValue));
    };
}

// endValue may lie below startValue: from 5 to 2, p = 0.5 gives 3.5. At p = 1 float rounding can
// leave the result slightly off endValue when the two differ much in size.
Tweener::FloatAction Valued(float startValue, float endValue, Tweener::FloatAction action) {
    return [startValue, endValue, action = std::move(action)](float p) {
        action(startValue + p * (endValue - startValue));
    };
}

// Turns a curve into an easing function, so the shaped form of Valued serves both curves and
// easings.
Tweener::EasingMethod CurveShape(Engine::AnimationCurve curve) {
    return [curve = std::move(curve)](float p) { return curve.Evaluate(p); };
}

// The frame loop of a tween, as a routine or as a task; a routine's empty token never cancels.
template <class Coroutine>
Coroutine RunFrames(float totalTime, Tweener::TimeBase timeBase, Tweener::FloatAction effect,
                    Engine::CancellationToken token) {
    // Not a positive duration (NaN included): the end state at once, so an instant fade is not left undone.
    if (!(totalTime > 0.0f)) {
        effect(1.0f);
        co_return;
    }
    float elapsed = 0.0f;
    // With totalTime 0.5 and frames of 0.2 s, elapsed becomes 0.2, 0.4 and 0.6, so the effect gets
    // 0.4, 0.8 and 1, and the loop ends after the third wait.
    while (elapsed < totalTime) {
        // Added before the effect runs; the other order would start at p = 0 and could end the
        // loop without ever showing p = 1.
        elapsed += FrameDelta(timeBase);
        effect(Progress(elapsed, totalTime));
        // Named: g++ 12 mishandles temporaries with destructors inside co_await.
        Engine::NextFrame nextFrame(token);
        // The wait comes after the effect, so a cancelled token is noticed only once the current
        // step has been applied.
        co_await nextFrame;
    }
}

} // namespace

// Not a coroutine itself: it moves the effect into RunFrames, whose by-value parameters live in
// the coroutine frame. Taking them by reference there would leave them dangling after the first
// wait.
Engine::Routine Tweener::Run(float totalTime, TimeBase timeBase, FloatAction effect) {
    return RunFrames<Engine::Routine>(totalTime, timeBase, std::move(effect), {});
}

Engine::Task<> Tweener::RunAsync(float totalTime, TimeBase timeBase, FloatAction effect, Engine::CancellationToken token) {
    return RunFrames<Engine::Task<>>(totalTime, timeBase, std::move(effect), std::move(token));
}

Engine::Routine Tweener::DelayedCall(float totalTime, Action completeAction) {
    // The delay also passes while the game time scale is 0, unlike that of DelayedCallAsync, so
    // swapping one form for the other changes behaviour during a pause.
    co_await Engine::WaitForSecondsRealtime(DelaySeconds(totalTime));
    completeAction();
}

Engine::Task<> Tweener::DelayedCallAsync(float totalTime, Action completeAction, Engine::CancellationToken token) {
    // The token is not moved into the call because it is needed again after the wait.
    co_await Engine::Tasks::Delay(DelaySeconds(totalTime), token);
    // Checked right before the action, so a token cancelled by the time the task resumes still
    // prevents the call.
    token.ThrowIfCancellationRequested();
    completeAction();
}

// The number of calls depends on the frame rate: 0.5 s at 0.2 s per frame makes three calls, and a
// totalTime of 0 makes one.
Engine::Routine Tweener::UpdateDuringTime(float totalTime, Action updateAction) {
    return Run(totalTime, TimeBase::Scaled, Ignoring(std::move(updateAction)));
}
Engine::Routine Tweener::UpdateDuringTimeUnscaled(float totalTime, Action updateAction) {
    return Run(totalTime, TimeBase::Unscaled, Ignoring(std::move(updateAction)));
}
Engine::Task<> Tweener::UpdateDuringTimeAsync(float totalTime, Action updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, Ignoring(std::move(updateAction)), std::move(token));
}
Engine::Task<> Tweener::UpdateDuringTimeUnscaledAsync(float totalTime, Action updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled, Ignoring(std::move(updateAction)), std::move(token));
}

// The action gets p itself. The first value is already above 0 when the frame delta is, so a
// caller that needs the start state shown must set it beforehand.
Engine::Routine Tweener::Tween(float totalTime, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled, std::move(updateAction));
}
Engine::Routine Tweener::TweenUnscaled(float totalTime, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled, std::move(updateAction));
}
Engine::Task<> Tweener::TweenAsync(float totalTime, FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, std::move(updateAction), std::move(token));
}
Engine::Task<> Tweener::TweenUnscaledAsync(float totalTime, FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled, std::move(updateAction), std::move(token));
}

// The curve is evaluated at p, not at seconds, so its keys should span 0..1 whatever totalTime is.
Engine::Routine Tweener::Tween(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled, Curved(std::move(curve), std::move(updateAction)));
}
Engine::Routine Tweener::TweenUnscaled(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled, Curved(std::move(curve), std::move(updateAction)));
}
Engine::Task<> Tweener::TweenAsync(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction,
                                   Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, Curved(std::move(curve), std::move(updateAction)), std::move(token));
}
Engine::Task<> Tweener::TweenUnscaledAsync(float totalTime, Engine::AnimationCurve curve, FloatAction updateAction,
                                           Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled, Curved(std::move(curve), std::move(updateAction)), std::move(token));
}

// Functions from Easing convert directly to EasingMethod. A null function pointer becomes an empty
// one and throws at the first step, not here.
Engine::Routine Tweener::Tween(float totalTime, EasingMethod easing, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled, Shaped(std::move(easing), std::move(updateAction)));
}
Engine::Routine Tweener::TweenUnscaled(float totalTime, EasingMethod easing, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled, Shaped(std::move(easing), std::move(updateAction)));
}
Engine::Task<> Tweener::TweenAsync(float totalTime, EasingMethod easing, FloatAction updateAction,
                                   Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, Shaped(std::move(easing), std::move(updateAction)), std::move(token));
}
Engine::Task<> Tweener::TweenUnscaledAsync(float totalTime, EasingMethod easing, FloatAction updateAction,
                                           Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled, Shaped(std::move(easing), std::move(updateAction)), std::move(token));
}

// Linear form, with no shape call: from 100 to 200 over 2 s, the step at 0.5 s elapsed gives p =
// 0.25 and the value 125.
Engine::Routine Tweener::TweenValue(float startValue, float endValue, float totalTime, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled, Valued(startValue, endValue, std::move(updateAction)));
}
Engine::Routine Tweener::TweenValueUnscaled(float startValue, float endValue, float totalTime, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled, Valued(startValue, endValue, std::move(updateAction)));
}
Engine::Task<> Tweener::TweenValueAsync(float startValue, float endValue, float totalTime, FloatAction updateAction,
                                        Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, Valued(startValue, endValue, std::move(updateAction)), std::move(token));
}
Engine::Task<> Tweener::TweenValueUnscaledAsync(float startValue, float endValue, float totalTime,
                                                FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled, Valued(startValue, endValue, std::move(updateAction)), std::move(token));
}

// The curve scales the distance between the two values rather than giving the value itself: from
// 100 to 200, a curve result of 0.3 gives 130.
Engine::Routine Tweener::TweenValue(float startValue, float endValue, float totalTime, Engine::AnimationCurve curve,
                                    FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled,
               Valued(startValue, endValue, CurveShape(std::move(curve)), std::move(updateAction)));
}
Engine::Routine Tweener::TweenValueUnscaled(float startValue, float endValue, float totalTime,
                                            Engine::AnimationCurve curve, FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled,
               Valued(startValue, endValue, CurveShape(std::move(curve)), std::move(updateAction)));
}
Engine::Task<> Tweener::TweenValueAsync(float startValue, float endValue, float totalTime, Engine::AnimationCurve curve,
                                        FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled,
                    Valued(startValue, endValue, CurveShape(std::move(curve)), std::move(updateAction)), std::move(token));
}
Engine::Task<> Tweener::TweenValueUnscaledAsync(float startValue, float endValue, float totalTime,
                                                Engine::AnimationCurve curve, FloatAction updateAction,
                                                Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled,
                    Valued(startValue, endValue, CurveShape(std::move(curve)), std::move(updateAction)), std::move(token));
}

// The easing goes to Valued without an adapter, as it already has the shape type. From 0 to 10
// with QuadIn, p = 0.5 gives 0.25 and the value 2.5.
Engine::Routine Tweener::TweenValue(float startValue, float endValue, float totalTime, EasingMethod easing,
                                    FloatAction updateAction) {
    return Run(totalTime, TimeBase::Scaled, Valued(startValue, endValue, std::move(easing), std::move(updateAction)));
}
Engine::Routine Tweener::TweenValueUnscaled(float startValue, float endValue, float totalTime, EasingMethod easing,
                                            FloatAction updateAction) {
    return Run(totalTime, TimeBase::Unscaled, Valued(startValue, endValue, std::move(easing), std::move(updateAction)));
}
Engine::Task<> Tweener::TweenValueAsync(float startValue, float endValue, float totalTime, EasingMethod easing,
                                        FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Scaled, Valued(startValue, endValue, std::move(easing), std::move(updateAction)),
                    std::move(token));
}
// As in the other async forms, the closures and the token are moved into the task, so the caller's
// arguments need not outlive the call; whatever the action itself refers to must last until the
// task ends.
Engine::Task<> Tweener::TweenValueUnscaledAsync(float startValue, float endValue, float totalTime, EasingMethod easing,
                                                FloatAction updateAction, Engine::CancellationToken token) {
    return RunAsync(totalTime, TimeBase::Unscaled,
                    Valued(startValue, endValue, std::move(easing), std::move(updateAction)), std::move(token));
}

} // namespace Corvane::Animation

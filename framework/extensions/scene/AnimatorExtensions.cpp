/*
 * Drives animator waits as coroutines that poll the layer's current state by name hash, one look
 * per frame. The combined form chains the start wait into the end wait, since the end test also
 * holds while the trigger's state has not yet been entered. No state is kept between calls beyond
 * a handle to the animator.
 */
#include "framework/extensions/scene/AnimatorExtensions.h"

#include "engine/routines/Waits.h"
#include "engine/scene/Object.h"

namespace Corvane::Extensions {

namespace {

bool IsInState(const Engine::Animator& animator, int trigger, int layer) {
    return animator.GetCurrentAnimatorStateInfo(layer).ShortNameHash == trigger;
}

} // namespace

Engine::Routine AnimatorExtensions::SetTriggerAndWaitForStart(Engine::Animator& animator, int trigger, int layer) {
    // The handle outlives the animator, so after a wait it can tell that the target is gone where
    // the plain reference could not.
    const Engine::Handle<Engine::Animator> handle(&animator);
    animator.SetTrigger(trigger);
    for (;;) {
        const Engine::Animator* live = handle.Get();
        if (!live || IsInState(*live, trigger, layer)) co_return;
        co_await Engine::NextFrame();
    }
}

Engine::Routine AnimatorExtensions::WaitForAnimationEnd(Engine::Animator& animator, int trigger, int layer) {
    const Engine::Handle<Engine::Animator> handle(&animator);
    for (;;) {
        const Engine::Animator* live = handle.Get();
        if (!live || IsAnimationEnded(*live, trigger, layer)) co_return;
        co_await Engine::NextFrame();
    }
}

Engine::Routine AnimatorExtensions::SetTriggerAndWaitForEnd(Engine::Animator& animator, int trigger, int layer) {
    const Engine::Handle<Engine::Animator> handle(&animator);
    co_await SetTriggerAndWaitForStart(animator, trigger, layer);
    // The start wait also returns when the animator was destroyed, so the handle is asked again
    // before the reference is formed.
    if (Engine::Animator* live = handle.Get()) co_await WaitForAnimationEnd(*live, trigger, layer);
}

bool AnimatorExtensions::IsAnimationEnded(const Engine::Animator& animator, int trigger, int layer) {
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(layer);
    // With the matching state, 0.99 keeps waiting and 1.0 ends; a looping state ends after its
    // first pass.
    return info.ShortNameHash != trigger || info.NormalizedTime >= 1.0f;
}

float AnimatorExtensions::GetCurrentStateDuration(const Engine::Animator& animator, int layer) {
    return animator.GetCurrentAnimatorStateInfo(layer).Length;
}

} // namespace Corvane::Extensions

#pragma once

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"

namespace Corvane::Extensions {

// Waits on an animator's states, counted in frames. Each triggered state is expected to carry the name
// of its trigger, so a trigger's name hash is also the short-name hash of the state it enters. The
// routines end when the animator is destroyed.
class AnimatorExtensions {
public:
    // Sets the trigger, then ends as soon as the layer's current state is the trigger's state: checked
    // first in the same frame, then once per frame.
    static Engine::Routine SetTriggerAndWaitForStart(Engine::Animator& animator, int trigger, int layer = 0);
    // Ends once IsAnimationEnded holds: checked at once, then once per frame.
    static Engine::Routine WaitForAnimationEnd(Engine::Animator& animator, int trigger, int layer = 0);
    // SetTriggerAndWaitForStart to its end, then WaitForAnimationEnd to its end.
    static Engine::Routine SetTriggerAndWaitForEnd(Engine::Animator& animator, int trigger, int layer = 0);

    // True when the current state is not the trigger's state, or has played through once.
    static bool IsAnimationEnded(const Engine::Animator& animator, int trigger, int layer = 0);
    // The current state's length in seconds.
    static float GetCurrentStateDuration(const Engine::Animator& animator, int layer = 0);
};

} // namespace Corvane::Extensions

#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0f;
};

// A way out of a state. From empty means "from any state". With a trigger, the transition
// fires when that trigger is set; without one it fires when the state's normalised time
// reaches ExitTime (1: at the end of the clip).
struct AnimatorTransition {
    std::string From;
    std::string To;
    std::string Trigger;
    float Duration = 0.1f; // cross-fade seconds
    float ExitTime = 1.0f;
};

// The states and transitions an Animator runs: an asset shared by every animator that uses it.
class AnimatorController {
public:
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    // Entered first; the first state when empty.
    std::string DefaultState;

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // The usual one-shot: a trigger of the state's own name enters it from any state, and at the
    // clip's end the animator returns to `returnTo` (no return when empty).
    AnimatorController& AddTriggeredState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                          std::string returnTo, float fade = 0.1f);

    const AnimatorState* FindState(const std::string& name) const;
};

} // namespace Engine

/*
 * Fills and searches the plain lists of states and transitions that an animator reads; their order
 * matters, since the first match is used.
 */
#include "engine/animation/AnimatorController.h"

namespace Engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    States.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    Transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddTriggeredState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                          std::string returnTo, float fade) {
    // The name is copied here because both transitions below still need it.
    AddState(name, std::move(clip));
    // For "Hit" returning to "Idle" this adds any state to "Hit" on trigger "Hit", then "Hit" to
    // "Idle" at normalised time 1. The trigger comes first, so if both are due at once, the hit
    // restarts.
    AddTransition({"", name, name, fade, 1.0f});
    if (!returnTo.empty()) AddTransition({name, std::move(returnTo), "", fade, 1.0f});
    return *this;
}

// Of two states with one name, the first is found. The pointer leads into the vector, so adding a
// state can invalidate it.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& state : States)
        if (state.Name == name) return &state;
    return nullptr;
}

} // namespace Engine

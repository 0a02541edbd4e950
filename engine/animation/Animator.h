#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipMixer.h"
#include "engine/animation/RigBinding.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorStateInfo {
    int ShortNameHash = 0;
    // 1 at the end of the first play-through; looping states go on counting.
    float NormalizedTime = 0.0f;
    float Length = 0.0f; // seconds
    float Speed = 1.0f;
    bool Loop = false;

    bool IsName(std::string_view name) const;
};

// A state machine of clips driven by named triggers: a trigger stays set until a transition
// uses it. One layer (index 0). The state a transition goes to is the current state from the
// moment the transition fires, while its cross-fade runs (IsInTransition).
class Animator : public Behaviour<Animator> {
public:
    float Speed = 1.0f;
    bool UseUnscaledTime = false;

    Animator() = default;
    Animator(const Animator& other);

    // The name hash that triggers and state queries use.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Replaces the controller; the default state is entered at the next update.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // Enters a state at once (no fade), at a normalised time. An unknown state logs a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float duration, int layer = -1);

    // For layer 0; other layers have no state (hash 0).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Fires due transitions, moves time on by dt and writes the pose (the frame's Update does
    // this with the frame's delta).
    void Step(float dt);
    void Update() override;

private:
    void Enter(const AnimatorState& state, float fade, float normalizedTime);
    ClipState* CurrentClip() const;
    const AnimatorState* EnterByName(std::string_view state);
    const AnimatorTransition* DueTransition() const;

    std::shared_ptr<const AnimatorController> _controller;
    ClipMixer _mixer;
    RigBinding _rig;
    // By name: the controller's state list may be replaced while we run.
    std::string _current;
    // The set triggers: a few at most, kept in a list that keeps its storage, so setting a
    // trigger per hit allocates nothing once the list has held that many.
    std::vector<int> _triggers;
    bool _loaded = false;
};

} // namespace Engine

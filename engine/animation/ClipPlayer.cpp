/*
 * Drives a mixer from the frame clock and applies its pose to the rig below the object.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/time/Time.h"

#include <stdexcept>

namespace Engine {

ClipPlayer::ClipPlayer(const ClipPlayer& other) : Behaviour<ClipPlayer>(other), UseUnscaledTime(other.UseUnscaledTime) {
    // Clips are added afresh and share the clip data; of each state only its speed carries over,
    // not time or weight.
    for (const auto& state : other._mixer.States()) {
        ClipState& copy = _mixer.AddClip(state->ClipPointer(), state->Name());
        copy.Speed = state->Speed;
    }
    _mixer.Transitions = other._mixer.Transitions;
}

ClipState& ClipPlayer::Play(const std::shared_ptr<const AnimationClip>& clip, float fade) {
    if (!clip) throw std::invalid_argument("ClipPlayer::Play: null clip");
    ClipState* state = _mixer.GetState(clip->Name());
    // Playing the same clip again keeps its state, but a different clip with the same name
    // replaces it, so the old one drops out without a fade.
    if (!state || state->ClipPointer() != clip) _mixer.AddClip(clip);
    return _mixer.Play(clip->Name(), fade);
}

void ClipPlayer::Sample() { _rig.Apply(GetTransform(), _mixer.Evaluate()); }

// Time moves before the pose is taken, so the rig shows this frame's time and not the last one's.
void ClipPlayer::Update() {
    _mixer.Advance(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    Sample();
}

} // namespace Engine

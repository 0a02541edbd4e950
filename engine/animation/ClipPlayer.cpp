#include "engine/animation/ClipPlayer.h"

#include "engine/time/Time.h"

namespace Engine {

ClipPlayer::ClipPlayer(const ClipPlayer& other) : Behaviour<ClipPlayer>(other), UseUnscaledTime(other.UseUnscaledTime) {
    for (const auto& state : other._mixer.States()) {
        ClipState& copy = _mixer.AddClip(state->ClipPointer(), state->Name());
        copy.Speed = state->Speed;
    }
    _mixer.Transitions = other._mixer.Transitions;
}

void ClipPlayer::Sample() { _rig.Apply(GetTransform(), _mixer.Evaluate()); }

void ClipPlayer::Update() {
    _mixer.Advance(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    Sample();
}

} // namespace Engine

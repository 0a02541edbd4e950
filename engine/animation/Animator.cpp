/*
 * Runs a controller's states through a mixer of its own and writes the blended pose to the rig. A
 * step enters the default state if none was entered yet, fires at most one transition, moves the
 * mixer on and then applies its pose. Play and CrossFade enter states between steps. The mixer
 * files each clip state under the animator state's name, so the current name finds its clip there,
 * and Enter keeps the two in line.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast stops bytes above 127 from being sign-extended where char is signed, which
        // would also flip the upper 24 bits of the hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return ShortNameHash == Animator::StringToHash(name); }

// The mixer owns its states through unique_ptr and cannot be copied. A copy therefore starts with
// no current state and no set triggers, and enters the default state at its first step unless told
// to play another.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other), Speed(other.Speed), UseUnscaledTime(other.UseUnscaledTime),
      _controller(other._controller) {}

// Clip states and the current name belong to the old controller, so they go together. Triggers
// already set stay set and can fire in the new one.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _mixer = ClipMixer();
    _rig.Clear();
    _current.clear();
    _loaded = false;
}

void Animator::SetTrigger(int hash) {
    // Each hash is held once, so setting a trigger twice fires one transition, and the single
    // erase in ResetTrigger is enough.
    if (!IsTriggerSet(hash)) _triggers.push_back(hash);
}

void Animator::ResetTrigger(int hash) {
    auto it = std::find(_triggers.begin(), _triggers.end(), hash);
    if (it != _triggers.end()) _triggers.erase(it);
}

bool Animator::IsTriggerSet(int hash) const {
    return std::find(_triggers.begin(), _triggers.end(), hash) != _triggers.end();
}

void Animator::Enter(const AnimatorState& state, float fade, float normalizedTime) {
    // Leaves the current state running when the new one has nothing to play.
    if (!state.Clip) {
        Log::Warning("Animator on \"" + Name() + "\": state \"" + state.Name + "\" has no clip");
        return;
    }
    ClipState* clip = _mixer.GetState(state.Name);
    // The controller may now hold another clip under this name; comparing the clips' addresses
    // finds that out, and AddClip then replaces the mixer's state.
    if (!clip || &clip->Clip() != state.Clip.get()) clip = &_mixer.AddClip(state.Clip, state.Name);
    // Without the stop, Play would keep the weight of a clip that is already playing.
    if (_current == state.Name) _mixer.Stop(state.Name); // re-entering a state restarts it
    clip = &_mixer.Play(state.Name, fade);
    // Must follow Play, which puts a clip that was not playing back to time 0.
    clip->SetNormalizedTime(normalizedTime);
    clip->Speed = state.Speed;
    _current = state.Name;
}

ClipState* Animator::CurrentClip() const {
    return _current.empty() ? nullptr : const_cast<ClipMixer&>(_mixer).GetState(_current);
}

// Only looks the state up; the caller enters it. Marking the animator as loaded keeps the next
// step from entering the default state over the one asked for.
const AnimatorState* Animator::EnterByName(std::string_view state) {
    const AnimatorState* target = _controller ? _controller->FindState(std::string(state)) : nullptr;
    if (!target) {
        Log::Warning("Animator on \"" + Name() + "\": no state \"" + std::string(state) + "\"");
        return nullptr;
    }
    _loaded = true;
    return target;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer > 0) return;
    if (const AnimatorState* target = EnterByName(state)) Enter(*target, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    if (layer > 0) return;
    if (const AnimatorState* target = EnterByName(state)) Enter(*target, duration, 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    ClipState* clip = layer == 0 ? CurrentClip() : nullptr;
    if (!clip) return info;
    info.ShortNameHash = StringToHash(_current);
    info.NormalizedTime = clip->NormalizedTime();
    info.Length = clip->Length();
    info.Speed = clip->Speed;
    info.Loop = clip->Clip().Wrap() == WrapMode::Loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    ClipState* clip = layer == 0 ? CurrentClip() : nullptr;
    return clip && clip->Weight() < 1.0f;
}

// The first match in list order wins. A transition with a trigger ignores ExitTime, and one with
// neither trigger nor From never fires. A Once clip played forwards stays at its full length after
// it ends, so it still reads 1 here and meets an ExitTime of 1. Needs a controller, which Step
// checks first.
const AnimatorTransition* Animator::DueTransition() const {
    ClipState* clip = CurrentClip();
    for (const auto& t : _controller->Transitions) {
        if (!t.From.empty() && t.From != _current) continue;
        if (!t.Trigger.empty()) {
            if (IsTriggerSet(StringToHash(t.Trigger))) return &t;
        } else if (!t.From.empty() && clip && clip->NormalizedTime() >= t.ExitTime) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::Step(float dt) {
    if (!_controller || _controller->States.empty()) return;
    if (!_loaded) {
        // Set before entering, so a default state without a clip warns once and not at every step.
        _loaded = true;
        const AnimatorState* initial = _controller->FindState(_controller->DefaultState);
        Enter(initial ? *initial : _controller->States.front(), 0.0f, 0.0f);
    }
    // One transition per step, as the state machine moves one edge at a time.
    if (const AnimatorTransition* t = DueTransition()) {
        // The trigger is spent even if the target turns out to be unknown; otherwise the same
        // warning would come back each step.
        if (!t->Trigger.empty()) ResetTrigger(StringToHash(t->Trigger));
        if (const AnimatorState* target = EnterByName(t->To)) Enter(*target, t->Duration, 0.0f);
    }
    // Speed scales fades as well as clip time: at Speed 2 a 0.2 s fade takes 0.1 s.
    _mixer.Advance(dt * Speed);
    _rig.Apply(GetTransform(), _mixer.Evaluate());
}

void Animator::Update() { Step(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

} // namespace Engine

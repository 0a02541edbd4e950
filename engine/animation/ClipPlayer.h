#pragma once

#include "engine/animation/ClipMixer.h"
#include "engine/animation/RigBinding.h"
#include "engine/scene/Component.h"

namespace Engine {

// Plays procedural clips on the rig of parts below its object: cross-fades at a fixed speed,
// immediate play, a two-clip sequence and a fade table. Time moves on in its Update with the
// frame's scaled delta (or the unscaled one), and the blended pose is written at once, so
// late updates (and limb IK) see this frame's pose.
class ClipPlayer : public Behaviour<ClipPlayer> {
public:
    bool UseUnscaledTime = false;

    ClipPlayer() = default;
    // A copy has the same clips and fade table; nothing plays in it.
    ClipPlayer(const ClipPlayer& other);

    ClipState& AddClip(std::shared_ptr<const AnimationClip> clip) { return _mixer.AddClip(std::move(clip)); }
    ClipState* GetState(const std::string& name) { return _mixer.GetState(name); }
    bool HasClip(const std::string& name) const { return _mixer.HasClip(name); }

    // Fades the clip in over `fade` seconds, each weight moving by 1/fade per second (0: at once);
    // returns its state. Throws std::out_of_range for a clip never added.
    ClipState& Play(const std::string& name, float fade = 0.0f) { return _mixer.Play(name, fade); }
    // Plays a clip by itself, adding it under its name the first time.
    ClipState& Play(const std::shared_ptr<const AnimationClip>& clip, float fade = 0.0f);
    // Play with the fade from the transition table.
    ClipState& CrossFade(const std::string& name) { return _mixer.CrossFade(name); }
    // First now, second as soon as first comes to its end, both with the fade.
    ClipState& PlaySequence(const std::string& first, const std::string& second, float fade) {
        return _mixer.PlaySequence(first, second, fade);
    }
    void Stop() { _mixer.Stop(); }
    void Stop(const std::string& name) { _mixer.Stop(name); }
    bool IsPlaying() const { return _mixer.IsPlaying(); }
    ClipState* Current() const { return _mixer.Current(); }
    ClipTransitions& Transitions() { return _mixer.Transitions; }

    // Writes the pose of the states as they are now, without moving time (after setting a
    // state's time by hand, for previews).
    void Sample();

    void Update() override;

private:
    ClipMixer _mixer;
    RigBinding _rig;
};

} // namespace Engine

#pragma once

#include "engine/animation/ClipState.h"
#include "engine/animation/ClipTransitions.h"
#include "engine/math/Vector.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The blended local pose of one part: only the properties some playing clip animates are set.
struct PartPose {
    std::string Part;
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
    std::optional<Vector3> Scale;
};

// The clip-mixing core shared by ClipPlayer and Animator: clip states, fixed-speed cross-fades
// and the weighted blend of their channels. It knows no scene: the owner advances it with the
// frame's delta and writes the evaluated pose to its rig.
//
// Fades run at a fixed speed: a fade of d seconds moves every weight by 1/d per second, the
// played clip towards 1 and every other playing clip towards 0. Where weights do not add up to
// one (a fade interrupted by another), each part's blend is normalised by the weights of the
// clips that animate it; parts no playing clip animates are left as they are.
class ClipMixer {
public:
    // Adds a clip under its own name, or under another (a clip of the same name is replaced,
    // its state reset), and returns its state.
    ClipState& AddClip(std::shared_ptr<const AnimationClip> clip);
    ClipState& AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    ClipState* GetState(const std::string& name);
    const ClipState* GetState(const std::string& name) const;
    bool HasClip(const std::string& name) const { return GetState(name) != nullptr; }
    const std::vector<std::unique_ptr<ClipState>>& States() const { return _states; }

    // Plays a clip, fading it in over `fade` seconds (0: at once, every other clip stops). A clip
    // that was not playing starts from its beginning; one already playing keeps its time.
    // Throws std::out_of_range for a clip never added.
    ClipState& Play(const std::string& name, float fade = 0.0f);
    // Play with the fade the transition table gives from the clip played last.
    ClipState& CrossFade(const std::string& name);
    // Plays first now, and second (with the same fade) as soon as first comes to its end.
    // Any later Play cancels the second clip.
    ClipState& PlaySequence(const std::string& first, const std::string& second, float fade);
    void Stop();
    void Stop(const std::string& name);

    // The clip played last (null before the first Play or after Stop).
    ClipState* Current() const { return _current; }
    bool IsPlaying() const;

    ClipTransitions Transitions;

    // Moves time, fades and clip ends on by dt seconds (the frame's scaled delta).
    void Advance(float dt);
    // The blended pose of every animated part, in the order parts were first met.
    const std::vector<PartPose>& Evaluate();

private:
    struct Accumulator {
        Vector3 Position{0.0f};
        Vector4 Rotation{0.0f};
        Vector3 Scale{0.0f};
        float PositionWeight = 0.0f, RotationWeight = 0.0f, ScaleWeight = 0.0f;
    };
    size_t PartIndex(const std::string& part);
    void Fade(ClipState& state, float target, float fade);

    std::vector<std::unique_ptr<ClipState>> _states;
    ClipState* _current = nullptr;
    struct Queued {
        ClipState* After;
        std::string Next;
        float Fade;
    };
    std::optional<Queued> _queued;

    std::unordered_map<std::string, size_t> _partIndex;
    std::vector<Accumulator> _accumulators;
    std::vector<PartPose> _pose;
};

} // namespace Engine

#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>

namespace Engine {

// One clip in a player: its time, speed and blend weight. Owned by the player (ClipMixer);
// references stay valid for the player's life.
class ClipState {
public:
    explicit ClipState(std::shared_ptr<const AnimationClip> clip) : ClipState(clip, clip->Name()) {}
    ClipState(std::shared_ptr<const AnimationClip> clip, std::string name)
        : _clip(std::move(clip)), _name(std::move(name)) {}

    const AnimationClip& Clip() const { return *_clip; }
    const std::shared_ptr<const AnimationClip>& ClipPointer() const { return _clip; }
    // The name the player knows it by (the clip's own name unless given another).
    const std::string& Name() const { return _name; }

    // Seconds into the clip; grows past the length on looping clips.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // Time / length: 1 is the end of the first play-through.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalizedTime);
    float Speed = 1.0f;
    // The clip's length in seconds.
    float Length() const { return _clip->Length(); }

    float Weight() const { return _weight; }
    float TargetWeight() const { return _targetWeight; }
    bool Enabled() const { return _enabled; }
    // Playing (it takes part in the pose) and not yet at its end; always true for a looping
    // clip that plays.
    bool IsPlayingAndNotEnded() const;

private:
    friend class ClipMixer;

    std::shared_ptr<const AnimationClip> _clip;
    std::string _name;
    float _time = 0.0f;
    float _weight = 0.0f;
    float _targetWeight = 0.0f;
    float _fadeRate = 0.0f; // weight per second towards the target; 0 = jump
    bool _enabled = false;
};

} // namespace Engine

#pragma once

#include "engine/math/Vector.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class WrapMode {
    Once,         // plays to the end, then the state stops
    Loop,         // starts again at the end
    ClampForever, // holds the last pose and keeps playing, at its end
};

enum class ClipProperty { LocalPosition, LocalEuler, LocalScale };

// A procedural clip: channels that are functions of normalised time (0..1 over the clip's
// length) giving one local property of one part of a rig. Parts are named by their path below
// the animated object's transform ("Body/ArmLeft"; "" is the object itself). Characters are
// rigs of primitives, so clips are written in code rather than loaded.
class AnimationClip {
public:
    using Curve = std::function<Vector3(float normalizedTime)>;
    struct Channel {
        std::string Part;
        ClipProperty Property;
        Curve Evaluate;
    };

    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Loop)
        : _name(std::move(name)), _length(length > 0.0f ? length : 0.0f), _wrap(wrap) {}

    static std::shared_ptr<AnimationClip> Create(std::string name, float length, WrapMode wrap = WrapMode::Loop) {
        return std::make_shared<AnimationClip>(std::move(name), length, wrap);
    }

    // Adds a channel; Euler angles are degrees, applied as the engine applies them.
    AnimationClip& Animate(std::string part, ClipProperty property, Curve curve);
    // Convenience: linear keys (normalised time, value), sorted by time; before the first key
    // the first value holds, after the last the last.
    AnimationClip& Keys(std::string part, ClipProperty property, std::vector<std::pair<float, Vector3>> keys);

    const std::string& Name() const { return _name; }
    // Seconds; a clip of length 0 shows its first pose and is at its end at once.
    float Length() const { return _length; }
    WrapMode Wrap() const { return _wrap; }
    const std::vector<Channel>& Channels() const { return _channels; }

private:
    std::string _name;
    float _length;
    WrapMode _wrap;
    std::vector<Channel> _channels;
};

} // namespace Engine

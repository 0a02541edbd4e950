#pragma once

#include "engine/json/Json.h"

#include <initializer_list>
#include <vector>

namespace Engine {

// One key of a curve: the value at a time and the slopes on its two sides.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;

    ENGINE_JSON_FIELDS(Keyframe, time, value, inTangent, outTangent)
};

// A keyframed curve: cubic Hermite between keys with their tangents; before the first key
// and after the last it holds the end value. An infinite tangent on either side of a segment
// makes it a step (the left key's value until the right key). An empty curve evaluates to 0.
// JSON form: {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...]}.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    // Returns the index of the key.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    void SetKeys(std::vector<Keyframe> keys);

    bool operator==(const AnimationCurve&) const = default;

    static constexpr auto JsonFields() { return std::make_tuple(JsonField("keys", &AnimationCurve::_keys)); }
    void OnAfterJsonRead() { SetKeys(std::move(_keys)); }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine

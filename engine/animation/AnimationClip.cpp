/*
 * Builds clips channel by channel. Keyed data is turned into an ordinary curve, so whoever
 * evaluates a channel treats keys and hand-written functions alike.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

AnimationClip& AnimationClip::Animate(std::string part, ClipProperty property, Curve curve) {
    _channels.push_back({std::move(part), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Keys(std::string part, ClipProperty property,
                                   std::vector<std::pair<float, Vector3>> keys) {
    // The lookup below stops at the first key at or after t, so times must ascend. The stable sort
    // makes two keys at one time a jump: the first value holds at that time, the second just past
    // it.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return Animate(std::move(part), property, [keys = std::move(keys)](float t) {
        if (keys.empty()) return Vector3(0.0f);
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].first) {
                // With keys at 0, 0.5 and 1, t = 0.75 stops at i = 2: span 0.5, f 0.5, halfway
                // between the last two values.
                float span = keys[i].first - keys[i - 1].first;
                float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
            }
        }
        return keys.back().second;
    });
}

} // namespace Engine

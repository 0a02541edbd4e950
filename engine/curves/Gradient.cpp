/*
 * Keeps colour and alpha keys in separate lists, each sorted by time, and samples them
 * independently before joining the results into one colour. SetKeys does the sorting for the
 * constructor that takes keys and for JSON reads. Sample needs both that order and a non-empty
 * list.
 */
#include "engine/curves/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// The keyed value at a time: keys sorted by time; blend or step to the next key.
template <typename Key, typename Get, typename Mix>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get, Mix mix) {
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // A numeric time here lies strictly between the end keys, so the scan stops at the first key
    // at or after it. With keys at 0, 0.5 and 1, time 0.6 stops at 1: Fixed returns that key,
    // Blend mixes the last two with t = 0.2.
    size_t next = 1;
    while (next < keys.size() && keys[next].time < time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    if (mode == GradientMode::Fixed) return get(b);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return mix(get(a), get(b), t);
}

} // namespace

Gradient::Gradient()
    : colorKeys{GradientColorKey(Color::White(), 0.0f), GradientColorKey(Color::White(), 1.0f)},
      alphaKeys{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode blend)
    : mode(blend) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    const auto& colors = colorKeys;
    const auto& alphas = alphaKeys;
    Color rgb = Color::White();
    float alpha = 1.0f;
    // An empty list keeps its default, since Sample reads the front key unconditionally.
    if (!colors.empty())
        rgb = Sample(colors, time, mode, [](const GradientColorKey& k) { return k.color; },
                     [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    if (!alphas.empty())
        alpha = Sample(alphas, time, mode, [](const GradientAlphaKey& k) { return k.alpha; },
                       [](float a, float b, float t) { return a + (b - a) * t; });
    // The alpha stored in the colour keys is dropped.
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

} // namespace Engine

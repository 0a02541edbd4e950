#pragma once

#include "engine/json/Json.h"
#include "engine/math/Color.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;

    GradientColorKey() = default;
    GradientColorKey(Color c, float t) : color(c), time(t) {}
    bool operator==(const GradientColorKey&) const = default;

    ENGINE_JSON_FIELDS(GradientColorKey, color, time)
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    bool operator==(const GradientAlphaKey&) const = default;

    ENGINE_JSON_FIELDS(GradientAlphaKey, alpha, time)
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// A colour gradient over [0, 1]: the colour comes from the colour keys and the alpha from
// the alpha keys, each blended linearly between neighbouring keys (or, in Fixed mode, the
// value of the next key at or after the time), holding the end keys beyond them.
// A new gradient is opaque white. JSON form:
// {"mode":0,"colorKeys":[{"color":{"r":1,"g":0,"b":0,"a":1},"time":0}],"alphaKeys":[{"alpha":1,"time":0}]}.
class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode value) { mode = value; }

    bool operator==(const Gradient&) const = default;

    ENGINE_JSON_FIELDS(Gradient, mode, colorKeys, alphaKeys)
    void OnAfterJsonRead() { SetKeys(std::move(colorKeys), std::move(alphaKeys)); }

private:
    GradientMode mode = GradientMode::Blend;
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

} // namespace Engine

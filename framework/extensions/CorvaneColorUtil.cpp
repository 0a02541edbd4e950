/*
 * Reads and edits a colour through hue, saturation and highlight. The getters run ToHSV and pick
 * one component, while the setters and adders pass a small lambda to ChangeHSV, which runs ToHSV,
 * the lambda and then ToRGB. No state is kept between calls, so each edit pays for both
 * conversions.
 */
#include "framework/extensions/CorvaneColorUtil.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Extensions {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

} // namespace

float CorvaneColorUtil::GetHue(const Engine::Color& color) { return ToHSV(color).Hue; }
float CorvaneColorUtil::GetSaturation(const Engine::Color& color) { return ToHSV(color).Saturation; }
float CorvaneColorUtil::GetHighlight(const Engine::Color& color) { return ToHSV(color).Highlight; }

Engine::Color CorvaneColorUtil::SetHue(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Hue = value; });
}

Engine::Color CorvaneColorUtil::SetSaturation(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Saturation = value; });
}

Engine::Color CorvaneColorUtil::SetHighlight(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Highlight = value; });
}

// The sum may pass a full turn because ToRGB keeps only the fraction: 0.9 plus 0.2 comes out as
// hue 0.1.
Engine::Color CorvaneColorUtil::AddHue(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Hue += value; });
}

Engine::Color CorvaneColorUtil::AddSaturation(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Saturation += value; });
}

Engine::Color CorvaneColorUtil::AddHighlight(const Engine::Color& color, float value) {
    return ChangeHSV(color, [value](HSV& hsv) { hsv.Highlight += value; });
}

Engine::Color CorvaneColorUtil::SetHSV(const Engine::Color& color, float hue, float saturation, float highlight) {
    return ChangeHSV(color, [&](HSV& hsv) {
        hsv.Hue *= Clamp01(hue);
        hsv.Saturation *= Clamp01(saturation);
        hsv.Highlight *= Clamp01(highlight);
    });
}

CorvaneColorUtil::HSV CorvaneColorUtil::ToHSV(const Engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    // Black returns all zeros here, which also keeps the division by max below from dividing by
    // zero.
    if (max <= 0.0f) return {};
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    HSV hsv;
    // Greys have no spread between channels, so their hue stays 0.
    if (delta != 0.0f) {
        float h;
        if (color.r == max) {
            h = (color.g - color.b) / delta;
        } else if (color.g == max) {
            h = (color.b - color.r) / delta + 2.0f;
        } else {
            h = (color.r - color.g) / delta + 4.0f;
        }
        h /= 6.0f;
        // Red largest with blue above green gives a negative hue: (1, 0, 0.5) yields -0.083,
        // wrapped to 0.917.
        if (h < 0.0f) h += 1.0f;
        if (h > 1.0f) h -= 1.0f;
        hsv.Hue = h;
    }
    hsv.Saturation = delta / max;
    hsv.Highlight = max;
    return hsv;
}

// Undoes ToHSV: (0.2, 0.4, 0.8) has hue 0.611, saturation 0.75 and highlight 0.8, so h is 3.67,
// sector 3 is chosen, and p = 0.2, q = 0.4 and v = 0.8 restore the input.
Engine::Color CorvaneColorUtil::ToRGB(const HSV& hsv) {
    const float v = hsv.Highlight;
    const float s = hsv.Saturation;
    if (s == 0.0f) return {v, v, v, 1.0f};
    const float h = Fmod(hsv.Hue, 1.0f) * 6.0f;
    const float sector = std::floor(h);
    // A hue that is not a number lands in the last branch, as any sector outside 0..4 does.
    const int i = std::isfinite(sector) ? static_cast<int>(sector) : -1;
    const float f = h - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

// The remainder takes the sign of a and ignores that of b: 1.25 and -1.25 over 1 give 0.25 and
// -0.25.
float CorvaneColorUtil::Fmod(float a, float b) {
    const float sign = a >= 0.0f ? 1.0f : -1.0f;
    return sign * std::fabs(b) * Frac(std::fabs(a / b));
}

float CorvaneColorUtil::Frac(float v) { return v - std::floor(v); }

} // namespace Corvane::Extensions

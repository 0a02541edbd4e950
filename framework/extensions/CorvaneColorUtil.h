#pragma once

#include "engine/math/Color.h"

namespace Corvane::Extensions {

// Hue, saturation and value (here "highlight", the largest channel) of RGBA colours. Hue is in turns
// (1 = a full circle). Every colour returned has alpha 1, whatever the alpha of the input.
class CorvaneColorUtil {
public:
    static float GetHue(const Engine::Color& color);
    static float GetSaturation(const Engine::Color& color);
    static float GetHighlight(const Engine::Color& color);

    static Engine::Color SetHue(const Engine::Color& color, float value);
    static Engine::Color SetSaturation(const Engine::Color& color, float value);
    static Engine::Color SetHighlight(const Engine::Color& color, float value);

    // Adds to one component; nothing is clamped.
    static Engine::Color AddHue(const Engine::Color& color, float value);
    static Engine::Color AddSaturation(const Engine::Color& color, float value);
    static Engine::Color AddHighlight(const Engine::Color& color, float value);

    // Multiplies each component by its factor clamped to 0..1.
    static Engine::Color SetHSV(const Engine::Color& color, float hue, float saturation, float highlight);

private:
    struct HSV {
        float Hue = 0.0f;
        float Saturation = 0.0f;
        float Highlight = 0.0f;
    };

    static HSV ToHSV(const Engine::Color& color);
    static Engine::Color ToRGB(const HSV& hsv);
    // The color read as HSV, changed there and turned back into RGB.
    template <class Change>
    static Engine::Color ChangeHSV(const Engine::Color& color, Change change) {
        HSV hsv = ToHSV(color);
        change(hsv);
        return ToRGB(hsv);
    }
    static float Fmod(float a, float b);
    static float Frac(float v);
};

} // namespace Corvane::Extensions

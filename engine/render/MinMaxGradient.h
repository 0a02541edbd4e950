#pragma once

#include "engine/curves/Gradient.h"
#include "engine/math/Color.h"

namespace Engine {

// The value kinds particle colours take: one colour, a gradient, or a random pick between two
// colours or two gradients.
class MinMaxGradient {
public:
    enum class Mode { Color, Gradient, TwoColors, TwoGradients };

    MinMaxGradient() = default;
    MinMaxGradient(const Engine::Color& color) : ValueMode(Mode::Color), ColorMax(color) {}
    MinMaxGradient(const Engine::Gradient& gradient) : ValueMode(Mode::Gradient), GradientMax(gradient) {}
    MinMaxGradient(const Engine::Color& min, const Engine::Color& max) : ValueMode(Mode::TwoColors), ColorMin(min), ColorMax(max) {}
    MinMaxGradient(const Engine::Gradient& min, const Engine::Gradient& max)
        : ValueMode(Mode::TwoGradients), GradientMin(min), GradientMax(max) {}

    Mode ValueMode = Mode::Color;
    Engine::Color ColorMin = Engine::Color::White();
    Engine::Color ColorMax = Engine::Color::White();
    Engine::Gradient GradientMin;
    Engine::Gradient GradientMax;

    // time: position in the gradient (0..1); pick: the random 0..1 that blends between the two.
    Engine::Color Evaluate(float time, float pick = 1.0f) const {
        switch (ValueMode) {
        case Mode::Color: return ColorMax;
        case Mode::Gradient: return GradientMax.Evaluate(time);
        case Mode::TwoColors: return Engine::Color::Lerp(ColorMin, ColorMax, pick);
        case Mode::TwoGradients: return Engine::Color::Lerp(GradientMin.Evaluate(time), GradientMax.Evaluate(time), pick);
        }
        return ColorMax;
    }
    bool operator==(const MinMaxGradient&) const = default;
};

} // namespace Engine

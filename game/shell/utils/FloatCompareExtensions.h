#pragma once

#include <cmath>

namespace Game {

// Float comparisons with a fixed tolerance, for values that were summed or scaled on the way.
class FloatCompareExtensions {
public:
    static constexpr float MinPrecisionError = 0.0001f;

    static bool Equal(float a, float b) { return std::fabs(a - b) < MinPrecisionError; }
    static bool Greater(float a, float b) { return a - b > MinPrecisionError; }
    static bool Less(float a, float b) { return b - a > MinPrecisionError; }
    static bool GreaterOrEqual(float a, float b) { return Greater(a, b) || Equal(a, b); }
    static bool LessOrEqual(float a, float b) { return Less(a, b) || Equal(a, b); }
};

} // namespace Game

#pragma once

#include <cstdint>

namespace Corvane::Animation::DataTypes {

// The designers' choice of curve, stored in tween components and settings objects.
// `Curve` stands for the animation curve authored next to the choice; it has no function here.
enum class EasingType : int32_t {
    Linear = 0,
    Curve = 1,
    QuadIn = 2,
    QuadOut = 3,
    QuadInOut = 4,
    CubicIn = 5,
    CubicOut = 6,
    CubicInOut = 7,
    QuartIn = 8,
    QuartOut = 9,
    QuartInOut = 10,
    QuintIn = 11,
    QuintOut = 12,
    QuintInOut = 13,
    SineIn = 14,
    SineOut = 15,
    SineInOut = 16,
    CircIn = 17,
    CircOut = 18,
    CircInOut = 19,
    ExpoIn = 20,
    ExpoOut = 21,
    ExpoInOut = 22,
    ElasticIn = 23,
    ElasticOut = 24,
    ElasticInOut = 25,
    BackIn = 26,
    BackOut = 27,
    SlowBackIn = 28,
    SlowBackOut = 29,
    BackInOut = 30,
    BounceIn = 31,
    BounceOut = 32,
    BounceInOut = 33,
};

// An easing function shapes a linear progress p (0 at the start, 1 at the end) into the shown progress.
// Plain functions: no state, no allocation. Everything is computed in single precision and p is never
// clamped, so values outside 0..1 simply go through the formula.
using EasingFunction = float (*)(float);

class Easing {
public:
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float PI = 3.1415927f;

    // The function of the member's name; `Linear`, `Curve` and any value outside the enumeration give `Linear`.
    static EasingFunction GetEasingMethod(EasingType type);

    // startValue + (endValue - startValue) * easing(currentTime / totalTime), not clamped.
    template <typename Fn>
    static float Interpolate(float startValue, float endValue, float currentTime, float totalTime, Fn&& easing) {
        return startValue + (endValue - startValue) * easing(currentTime / totalTime);
    }

    static float Linear(float p);
    static float QuadIn(float p);
    static float QuadOut(float p);
    static float QuadInOut(float p);
    static float CubicIn(float p);
    static float CubicOut(float p);
    static float CubicInOut(float p);
    static float QuartIn(float p);
    static float QuartOut(float p);
    static float QuartInOut(float p);
    static float QuintIn(float p);
    static float QuintOut(float p);
    static float QuintInOut(float p);
    static float SineIn(float p);
    static float SineOut(float p);
    static float SineInOut(float p);
    static float CircIn(float p);
    static float CircOut(float p);
    static float CircInOut(float p);
    static float ExpoIn(float p);
    static float ExpoOut(float p);
    static float ExpoInOut(float p);
    static float ElasticIn(float p);
    static float ElasticOut(float p);
    static float ElasticInOut(float p);
    static float BackIn(float p);
    static float BackOut(float p);
    static float SlowBackIn(float p);
    static float SlowBackOut(float p);
    static float BackInOut(float p);
    static float BounceIn(float p);
    static float BounceOut(float p);
    static float BounceInOut(float p);
};

} // namespace Corvane::Animation::DataTypes

/*
 * Computes the curves that turn a linear progress into a shaped one, and picks a curve from an
 * enumeration value. GetEasingMethod hands back a plain function pointer that the caller keeps and
 * calls with its own p; the functions hold no state, so calls may come in any order. Each Out form
 * is its In form mirrored, Out(p) = 1 - In(1 - p), apart from rounding. The InOut forms pass
 * through 0.5 at p = 0.5, and those written as two branches must keep meeting there.
 */
#include "framework/animation/Easing.h"

#include <cmath>

namespace Corvane::Animation::DataTypes {

namespace {

// Every operand below is a float, so <cmath> picks the single-precision overloads.
float Pow2(float exponent) { return std::exp2(exponent); }

} // namespace

// With no default label, a compiler can warn about an enumerator that has no case, while a number
// outside the enumeration reaches the final return. The result is never null.
EasingFunction Easing::GetEasingMethod(EasingType type) {
    switch (type) {
    case EasingType::Linear: return &Linear;
    case EasingType::Curve: return &Linear;
    case EasingType::QuadIn: return &QuadIn;
    case EasingType::QuadOut: return &QuadOut;
    case EasingType::QuadInOut: return &QuadInOut;
    case EasingType::CubicIn: return &CubicIn;
    case EasingType::CubicOut: return &CubicOut;
    case EasingType::CubicInOut: return &CubicInOut;
    case EasingType::QuartIn: return &QuartIn;
    case EasingType::QuartOut: return &QuartOut;
    case EasingType::QuartInOut: return &QuartInOut;
    case EasingType::QuintIn: return &QuintIn;
    case EasingType::QuintOut: return &QuintOut;
    case EasingType::QuintInOut: return &QuintInOut;
    case EasingType::SineIn: return &SineIn;
    case EasingType::SineOut: return &SineOut;
    case EasingType::SineInOut: return &SineInOut;
    case EasingType::CircIn: return &CircIn;
    case EasingType::CircOut: return &CircOut;
    case EasingType::CircInOut: return &CircInOut;
    case EasingType::ExpoIn: return &ExpoIn;
    case EasingType::ExpoOut: return &ExpoOut;
    case EasingType::ExpoInOut: return &ExpoInOut;
    case EasingType::ElasticIn: return &ElasticIn;
    case EasingType::ElasticOut: return &ElasticOut;
    case EasingType::ElasticInOut: return &ElasticInOut;
    case EasingType::BackIn: return &BackIn;
    case EasingType::BackOut: return &BackOut;
    case EasingType::SlowBackIn: return &SlowBackIn;
    case EasingType::SlowBackOut: return &SlowBackOut;
    case EasingType::BackInOut: return &BackInOut;
    case EasingType::BounceIn: return &BounceIn;
    case EasingType::BounceOut: return &BounceOut;
    case EasingType::BounceInOut: return &BounceInOut;
    }
    return &Linear;
}

float Easing::Linear(float p) { return p; }

float Easing::QuadIn(float p) { return p * p; }

float Easing::QuadOut(float p) { return -(p * (p - 2.0f)); }

float Easing::QuadInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    return -2.0f * p * p + 4.0f * p - 1.0f;
}

float Easing::CubicIn(float p) { return p * p * p; }

float Easing::CubicOut(float p) {
    const float f = p - 1.0f;
    return f * f * f + 1.0f;
}

float Easing::CubicInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // Maps the second half onto -1..0: p = 0.5 gives f = -1 and the value 0.5, p = 1 gives f = 0
    // and the value 1.
    const float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easing::QuartIn(float p) { return p * p * p * p; }

float Easing::QuartOut(float p) {
    const float f = p - 1.0f;
    // An even power of f would lose its negative sign, so the fourth factor is 1 - p: at p = 0.5
    // this is -0.125 * 0.5 + 1 = 0.9375.
    return f * f * f * (1.0f - p) + 1.0f;
}

float Easing::QuartInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float Easing::QuintIn(float p) { return p * p * p * p * p; }

float Easing::QuintOut(float p) {
    const float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}

float Easing::QuintInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float Easing::SineIn(float p) { return std::sin((p - 1.0f) * HALF_PI) + 1.0f; }

float Easing::SineOut(float p) { return std::sin(p * HALF_PI); }

float Easing::SineInOut(float p) { return 0.5f * (1.0f - std::cos(p * PI)); }

// For p above 1 the operand of the root is negative and the result is NaN.
float Easing::CircIn(float p) { return 1.0f - std::sqrt(1.0f - p * p); }

float Easing::CircOut(float p) { return std::sqrt((2.0f - p) * p); }

float Easing::CircInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    // The operand of the root goes from 0 at p = 0.5 to 1 at p = 1, so this half runs from 0.5 to
    // 1.
    return 0.5f * (std::sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

// The power alone gives 2^-10, about 0.001, at p = 0; the exact test makes the start a true 0.
float Easing::ExpoIn(float p) { return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f)); }

// Without the test p = 1 would give about 0.999 and the animation would stop just short.
float Easing::ExpoOut(float p) { return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p); }

float Easing::ExpoInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow2(20.0f * p - 10.0f);
    return -0.5f * Pow2(-20.0f * p + 10.0f) + 1.0f;
}

float Easing::ElasticIn(float p) { return std::sin(13.0f * HALF_PI * p) * Pow2(10.0f * (p - 1.0f)); }

float Easing::ElasticOut(float p) {
    return std::sin(-13.0f * HALF_PI * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f;
}

float Easing::ElasticInOut(float p) {
    if (p < 0.5f) return 0.5f * std::sin(13.0f * HALF_PI * (2.0f * p)) * Pow2(10.0f * ((2.0f * p) - 1.0f));
    // At p = 0.5 the sine is about -1 and the power is 1, giving 0.5 * (-1 + 2) = 0.5, where the
    // first half ends.
    return 0.5f * (std::sin(-13.0f * HALF_PI * (2.0f * p)) * Pow2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// The sine term pulls the value below 0 first: p = 0.5 gives 0.125 - 0.5 = -0.375.
float Easing::BackIn(float p) { return p * p * p - p * std::sin(p * PI); }

float Easing::BackOut(float p) {
    const float f = 1.0f - p;
    return 1.0f - (f * f * f - f * std::sin(f * PI));
}

// The square in place of the cube makes the dip shallower: p = 0.5 gives 0.25 - 0.5 = -0.25.
float Easing::SlowBackIn(float p) { return p * p - p * std::sin(p * PI); }

float Easing::SlowBackOut(float p) {
    const float f = 1.0f - p;
    return 1.0f - (f * f - f * std::sin(f * PI));
}

float Easing::BackInOut(float p) {
    if (p < 0.5f) {
        const float f = 2.0f * p;
        return 0.5f * (f * f * f - f * std::sin(f * PI));
    }
    // f falls from 1 to 0 here. At p = 0.75 it is 0.5, and the result 0.5 * 1.375 + 0.5 = 1.1875
    // lies above the end value.
    const float f = 2.0f - 2.0f * p;
    return 0.5f * (1.0f - (f * f * f - f * std::sin(f * PI))) + 0.5f;
}

float Easing::BounceIn(float p) { return 1.0f - BounceOut(1.0f - p); }

float Easing::BounceOut(float p) {
    // The fractions 121/16; 363/40, 99/10, 17/5; 4356/361, 35442/1805, 16061/1805; 54/5, 513/25, 268/25
    // and the breakpoints 4/11, 8/11 and 9/10, each rounded once to single precision.
    constexpr float firstBreak = 4.0f / 11.0f;
    constexpr float secondBreak = 8.0f / 11.0f;
    constexpr float thirdBreak = 0.9f;
    // Neighbouring parabolas both reach 1 at their shared breakpoint, so changing one coefficient
    // alone makes a jump. Between the breakpoints the value dips to 0.7, then 0.91, then 0.973.
    if (p < firstBreak) return 7.5625f * p * p;
    if (p < secondBreak) return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < thirdBreak) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}

float Easing::BounceInOut(float p) {
    // Runs the mirrored bounce at double speed and half height: p = 0.25 gives 0.5 * (1 -
    // BounceOut(0.5)) = 0.5 * (1 - 0.71875) = 0.140625.
    if (p < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - p * 2.0f));
    return 0.5f * BounceOut(p * 2.0f - 1.0f) + 0.5f;
}

} // namespace Corvane::Animation::DataTypes

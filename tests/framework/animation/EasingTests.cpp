/*
 * Checks the easing curves as plain functions of progress, with no runtime or frames involved. One
 * shared table pairs an enum value, a function and a name, and the first two tests walk it to
 * check the end points and the lookup from enum to function. The remaining tests call curves
 * directly to pin single values, the peak of BackOut and how Interpolate behaves past the end.
 * Names go into the failure messages of the loops so that a failing entry can be told apart.
 */
#include "framework/animation/Easing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::Animation::DataTypes::Easing;
using Corvane::Animation::DataTypes::EasingFunction;
using Corvane::Animation::DataTypes::EasingType;

namespace {

struct NamedCurve {
    EasingType Type;
    EasingFunction Function;
    const char* Name;
};

// Built on the first call and reused, so both tests see the same table. A curve added to the enum
// needs a row here, or neither loop covers it.
const std::vector<NamedCurve>& AllCurves() {
    static const std::vector<NamedCurve> curves = {
        {EasingType::Linear, &Easing::Linear, "Linear"},
        {EasingType::QuadIn, &Easing::QuadIn, "QuadIn"},
        {EasingType::QuadOut, &Easing::QuadOut, "QuadOut"},
        {EasingType::QuadInOut, &Easing::QuadInOut, "QuadInOut"},
        {EasingType::CubicIn, &Easing::CubicIn, "CubicIn"},
        {EasingType::CubicOut, &Easing::CubicOut, "CubicOut"},
        {EasingType::CubicInOut, &Easing::CubicInOut, "CubicInOut"},
        {EasingType::QuartIn, &Easing::QuartIn, "QuartIn"},
        {EasingType::QuartOut, &Easing::QuartOut, "QuartOut"},
        {EasingType::QuartInOut, &Easing::QuartInOut, "QuartInOut"},
        {EasingType::QuintIn, &Easing::QuintIn, "QuintIn"},
        {EasingType::QuintOut, &Easing::QuintOut, "QuintOut"},
        {EasingType::QuintInOut, &Easing::QuintInOut, "QuintInOut"},
        {EasingType::SineIn, &Easing::SineIn, "SineIn"},
        {EasingType::SineOut, &Easing::SineOut, "SineOut"},
        {EasingType::SineInOut, &Easing::SineInOut, "SineInOut"},
        {EasingType::CircIn, &Easing::CircIn, "CircIn"},
        {EasingType::CircOut, &Easing::CircOut, "CircOut"},
        {EasingType::CircInOut, &Easing::CircInOut, "CircInOut"},
        {EasingType::ExpoIn, &Easing::ExpoIn, "ExpoIn"},
        {EasingType::ExpoOut, &Easing::ExpoOut, "ExpoOut"},
        {EasingType::ExpoInOut, &Easing::ExpoInOut, "ExpoInOut"},
        {EasingType::ElasticIn, &Easing::ElasticIn, "ElasticIn"},
        {EasingType::ElasticOut, &Easing::ElasticOut, "ElasticOut"},
        {EasingType::ElasticInOut, &Easing::ElasticInOut, "ElasticInOut"},
        {EasingType::BackIn, &Easing::BackIn, "BackIn"},
        {EasingType::BackOut, &Easing::BackOut, "BackOut"},
        {EasingType::SlowBackIn, &Easing::SlowBackIn, "SlowBackIn"},
        {EasingType::SlowBackOut, &Easing::SlowBackOut, "SlowBackOut"},
        {EasingType::BackInOut, &Easing::BackInOut, "BackInOut"},
        {EasingType::BounceIn, &Easing::BounceIn, "BounceIn"},
        {EasingType::BounceOut, &Easing::BounceOut, "BounceOut"},
        {EasingType::BounceInOut, &Easing::BounceInOut, "BounceInOut"},
    };
    return curves;
}

} // namespace

TEST(EasingTests, EveryCurveStartsAtZeroAndEndsAtOne) {
    ASSERT_EQ(AllCurves().size(), 33u); // 34 members, `Curve` has no function of its own
    for (const auto& curve : AllCurves()) {
        // The elastic curves carry the 2^-10 envelope at their ends, so they start and end within 1/1024.
        const bool elastic = std::string(curve.Name).find("Elastic") != std::string::npos;
        // The other curves get 1e-6 instead of equality, which leaves room for rounding in steps
        // such as sine and square root.
        const float tolerance = elastic ? 1.0f / 1024.0f : 1e-6f;
        EXPECT_NEAR(curve.Function(0.0f), 0.0f, tolerance) << curve.Name;
        EXPECT_NEAR(curve.Function(1.0f), 1.0f, tolerance) << curve.Name;
    }
}

TEST(EasingTests, GetEasingMethodGivesTheFunctionOfTheSameName) {
    for (const auto& curve : AllCurves()) {
        EXPECT_EQ(Easing::GetEasingMethod(curve.Type), curve.Function) << curve.Name;
    }
    EXPECT_EQ(static_cast<int>(EasingType::BounceInOut), 33);
    // 1 lies inside the enum's range but has no function, and 34 is the first value past its end;
    // both fall back to Linear, as do negative and far-off numbers.
    for (int outside : {1, 34, -1, 1000, -1000}) {
        EXPECT_EQ(Easing::GetEasingMethod(static_cast<EasingType>(outside)), &Easing::Linear) << outside;
    }
}

TEST(EasingTests, KnownValues) {
    struct Case {
        EasingFunction Function;
        float P;
        float Expected;
        // Zero does not ask for bit equality: it selects EXPECT_FLOAT_EQ below, which allows a
        // difference of four units in the last place.
        float Tolerance;
        const char* Name;
    };
    // Some rows follow from others: BackIn(0.5) = 1 - BackOut(0.5) = 1 - 1.375 = -0.375, and
    // BounceInOut(0.75) = 0.5 + BounceOut(0.5) / 2 = 0.5 + 0.359375 = 0.859375.
    const Case cases[] = {
        {&Easing::BackOut, 0.5f, 1.375f, 0.0f, "BackOut(0.5)"},
        {&Easing::SlowBackOut, 0.5f, 1.25f, 0.0f, "SlowBackOut(0.5)"},
        {&Easing::BackIn, 0.5f, -0.375f, 0.0f, "BackIn(0.5)"},
        {&Easing::BounceOut, 0.5f, 0.71875f, 1e-6f, "BounceOut(0.5)"},
        {&Easing::BounceOut, 4.0f / 11.0f, 1.0f, 1e-5f, "BounceOut(4/11)"},
        {&Easing::BounceOut, 8.0f / 11.0f, 1.0f, 1e-5f, "BounceOut(8/11)"},
        {&Easing::BounceOut, 0.9f, 1.0f, 1e-5f, "BounceOut(0.9)"},
        {&Easing::ElasticOut, 0.5f, 1.0221f, 1e-4f, "ElasticOut(0.5)"},
        {&Easing::QuadIn, 2.0f, 4.0f, 0.0f, "QuadIn(2)"},
        {&Easing::QuadInOut, 0.25f, 0.125f, 0.0f, "QuadInOut(0.25)"},
        {&Easing::QuadInOut, 0.5f, 0.5f, 0.0f, "QuadInOut(0.5)"},
        {&Easing::CubicInOut, 0.75f, 0.9375f, 0.0f, "CubicInOut(0.75)"},
        {&Easing::QuartOut, 0.5f, 0.9375f, 0.0f, "QuartOut(0.5)"},
        {&Easing::QuintInOut, 0.25f, 0.015625f, 0.0f, "QuintInOut(0.25)"},
        {&Easing::SineInOut, 0.5f, 0.5f, 1e-6f, "SineInOut(0.5)"},
        {&Easing::CircOut, 0.5f, 0.8660254f, 1e-6f, "CircOut(0.5)"},
        {&Easing::ExpoIn, 0.5f, 0.03125f, 1e-7f, "ExpoIn(0.5)"},
        {&Easing::ExpoInOut, 0.25f, 0.015625f, 1e-7f, "ExpoInOut(0.25)"},
        {&Easing::BounceIn, 0.5f, 0.28125f, 1e-6f, "BounceIn(0.5)"},
        {&Easing::BounceInOut, 0.75f, 0.859375f, 1e-6f, "BounceInOut(0.75)"},
    };
    for (const auto& c : cases) {
        if (c.Tolerance == 0.0f) {
            EXPECT_FLOAT_EQ(c.Function(c.P), c.Expected) << c.Name;
        } else {
            EXPECT_NEAR(c.Function(c.P), c.Expected, c.Tolerance) << c.Name;
        }
    }
}

// ExpoIn(0.5) = 2^-5 fits the formula 2^(10(p - 1)), which alone would leave 1/1024 at p = 0.
// Exact equality here therefore needs the ends handled apart from the formula.
TEST(EasingTests, ExpoReturnsItsArgumentExactlyAtTheEnds) {
    EXPECT_EQ(Easing::ExpoIn(0.0f), 0.0f);
    EXPECT_EQ(Easing::ExpoOut(1.0f), 1.0f);
    EXPECT_EQ(Easing::ExpoInOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::ExpoInOut(1.0f), 1.0f);
}

TEST(EasingTests, BackOutPeaksNearFortySevenHundredths) {
    float best = 0.0f;
    float bestP = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        // The strict comparison keeps the first of equal maxima. Steps of 0.001 are well inside
        // the 0.01 allowed for the position.
        if (Easing::BackOut(p) > best) {
            best = Easing::BackOut(p);
            bestP = p;
        }
    }
    EXPECT_NEAR(best, 1.3788f, 1e-4f);
    EXPECT_NEAR(bestP, 0.47f, 0.01f);
}

TEST(EasingTests, InterpolateIsNotClamped) {
    EXPECT_FLOAT_EQ(Easing::Interpolate(10.0f, 20.0f, 0.5f, 1.0f, &Easing::Linear), 15.0f);
    // Time 2 over a duration of 1 gives p = 2, so QuadIn returns 4 and the result is 10 + 10 x 4 =
    // 50, far past the end value of 20.
    EXPECT_FLOAT_EQ(Easing::Interpolate(10.0f, 20.0f, 2.0f, 1.0f, &Easing::QuadIn), 50.0f);
    // The overshoot is kept too: 10 + 10 x 1.375 = 23.75.
    EXPECT_FLOAT_EQ(Easing::Interpolate(10.0f, 20.0f, 0.5f, 1.0f, [](float p) { return Easing::BackOut(p); }),
                    23.75f);
}

/*
 * Checks colour changes made by way of hue, saturation and highlight, each on a scale from 0 to 1.
 * A change splits the colour into these parts, replaces, adds to or multiplies one or more of
 * them, and builds a new colour with alpha 1. The tests therefore pass in partly transparent
 * colours and expect opaque ones back.
 */
#include "framework/extensions/CorvaneColorUtil.h"
#include "framework/extensions/CorvaneGUI.h"

#include <gtest/gtest.h>

using Corvane::Extensions::CorvaneColorUtil;
using Engine::Color;

namespace {

// The colour channels go through float arithmetic and get a tolerance; alpha is set rather than
// computed, so it must match exactly.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_EQ(actual.a, expected.a);
}

} // namespace

TEST(CorvaneColorUtilTests, HsvComponents) {
    struct Case {
        Color Input;
        float Hue, Saturation, Highlight;
    };
    // Hue is a fraction of the full circle: magenta at 300 of 360 degrees is 5/6. Saturation is
    // the spread over the largest channel, so (0.5 - 0.25) / 0.5 = 0.5. Grey has no spread and
    // reports hue 0, and black must not divide by its largest channel, which is 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f},
        {{0, 1, 0, 1}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0, 0, 1, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
        {{1, 0, 1, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
        {{0.5f, 0.25f, 0.25f, 0.3f}, 0.0f, 0.5f, 0.5f},
        {{0.4f, 0.4f, 0.4f, 1}, 0.0f, 0.0f, 0.4f},
        {{0, 0, 0, 1}, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CorvaneColorUtil::GetHue(c.Input), c.Hue, 1e-6f);
        EXPECT_NEAR(CorvaneColorUtil::GetSaturation(c.Input), c.Saturation, 1e-6f);
        EXPECT_NEAR(CorvaneColorUtil::GetHighlight(c.Input), c.Highlight, 1e-6f);
    }
}

TEST(CorvaneColorUtilTests, RoundTripsAndAlwaysGivesOpaqueColours) {
    ExpectColorNear(CorvaneColorUtil::SetHSV({0.2f, 0.6f, 0.4f, 0.5f}, 1, 1, 1), {0.2f, 0.6f, 0.4f, 1});
    // The last factor scales the highlight, and 0 turns any colour black.
    ExpectColorNear(CorvaneColorUtil::SetHSV({0.2f, 0.6f, 0.4f, 0.5f}, 1, 1, 0), {0, 0, 0, 1});
    // Grey has saturation 0, so a new hue cannot show.
    ExpectColorNear(CorvaneColorUtil::SetHue({0.4f, 0.4f, 0.4f, 0.2f}, 0.5f), {0.4f, 0.4f, 0.4f, 1});
    ExpectColorNear(CorvaneColorUtil::SetHue({1, 0, 0, 1}, 1.0f / 3.0f), {0, 1, 0, 1});
    ExpectColorNear(CorvaneColorUtil::AddHue({1, 0, 0, 1}, 2.0f / 3.0f), {0, 0, 1, 1});
    // Red without saturation keeps highlight 1 and becomes white.
    ExpectColorNear(CorvaneColorUtil::SetSaturation({1, 0, 0, 1}, 0.0f), {1, 1, 1, 1});
    ExpectColorNear(CorvaneColorUtil::AddHighlight({0.5f, 0, 0, 1}, 0.25f), {0.75f, 0, 0, 1});
    // A negative hue stays in a negative sector and lands on the last branch.
    ExpectColorNear(CorvaneColorUtil::SetHue({1, 0, 0, 1}, -0.25f), {1, 0, 0.5f, 1});
    // Factors are clamped to 0..1: a hue factor of 2 keeps the hue.
    ExpectColorNear(CorvaneColorUtil::SetHSV({0, 1, 0, 1}, 2, 1, 1), {0, 1, 0, 1});
}

TEST(CorvaneColorUtilTests, DebugColours) {
    using Colors = Corvane::Utils::CorvaneGUI::Colors;
    // Compared exactly, alpha included: Red is opaque, while the other two are see-through at 0.6.
    EXPECT_EQ(Colors::Red, Color(0.8f, 0.6f, 0.6f, 1));
    EXPECT_EQ(Colors::Yellow, Color(0.8f, 0.8f, 0.2f, 0.6f));
    EXPECT_EQ(Colors::Brown, Color(0.7f, 0.5f, 0.2f, 0.6f));
}

/*
 * Checks colour gradients, whose colour keys and alpha keys are looked up separately at the same
 * time and then joined into one colour. The tests cover blending, fixed steps and JSON, comparing
 * channels with a small tolerance.
 */
#include "engine/curves/Gradient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

TEST(Gradient, NewGradientIsOpaqueWhite) { ExpectColor(Gradient().Evaluate(0.3f), Color::White()); }

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    Gradient health({{Color::Red(), 0.0f}, {Color::Yellow(), 0.5f}, {Color::Green(), 1.0f}},
                    {{0.0f, 0.0f}, {1.0f, 0.2f}});
    ExpectColor(health.Evaluate(0.0f), Color(1, 0, 0, 0));
    // Time 0.1 is a fifth of the way from red to yellow but halfway between the alpha keys at 0
    // and 0.2, so green is 0.92156863 · 0.2 and alpha is 0.5.
    ExpectColor(health.Evaluate(0.1f), Color(1, 0.92156863f * 0.2f, 0.015686275f * 0.2f, 0.5f));
    ExpectColor(health.Evaluate(0.75f), Color(0.5f, (0.92156863f + 1) / 2, 0.015686275f / 2, 1));
    ExpectColor(health.Evaluate(2.0f), Color::Green());
    ExpectColor(health.Evaluate(-1.0f), Color(1, 0, 0, 0));
}

TEST(Gradient, FixedModeTakesTheNextKey) {
    Gradient steps({{Color::Red(), 0.0f}, {Color::Blue(), 0.5f}}, {{1.0f, 0.0f}}, GradientMode::Fixed);
    // There is no blending here: 0.2 lies between the keys and takes the one at 0.5. A time
    // exactly on a key takes that key.
    ExpectColor(steps.Evaluate(0.2f), Color::Blue());
    ExpectColor(steps.Evaluate(0.0f), Color::Red());
}

TEST(Gradient, LoadsFromJson) {
    // The colour keys arrive in reverse order and must be sorted before lookup.
    auto gradient = ParseJsonText<Gradient>(R"({"mode":0,
        "colorKeys":[{"color":{"r":0,"g":0,"b":1,"a":1},"time":1},{"color":{"r":1,"g":0,"b":0,"a":1},"time":0}],
        "alphaKeys":[{"alpha":0.5,"time":0}]})");
    ExpectColor(gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(ParseJsonText<Gradient>(ToJsonText(gradient)), gradient);
    EXPECT_THROW(ParseJsonText<Gradient>(R"({"colorKeys":{}})"), JsonError);
}

} // namespace
} // namespace Engine

/*
 * Checks keyframe curves: evaluation between keys, the order of keys while they are edited, and
 * JSON loading. Each segment is a cubic shaped by the left key's outgoing and the right key's
 * incoming tangent, and times outside the keys take the nearest end value.
 */
#include "engine/curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, LinearCurveAndClampedEnds) {
    auto curve = AnimationCurve::Linear(0, 10, 2, 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 12.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 15);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(50), 20);
}

TEST(AnimationCurve, HermiteUsesTheTangents) {
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f); // 3t² - 2t³
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f) + ease.Evaluate(0.75f), 1.0f);

    AnimationCurve overshoot{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    EXPECT_FLOAT_EQ(overshoot.Evaluate(0.5f), 1.0f);       // h10·4 + h01 = 0.125·4 + 0.5
    EXPECT_FLOAT_EQ(overshoot.Evaluate(0.25f), 0.71875f);  // 0.140625·4 + 0.15625
    AnimationCurve scaled{Keyframe(0, 0, 0, 1), Keyframe(4, 4, 1, 0)};
    // At a quarter of the segment the value part gives 0.625 and the tangents, multiplied by
    // length 4, add 0.5625 - 0.1875. Without that factor the result would be 0.71875.
    EXPECT_FLOAT_EQ(scaled.Evaluate(1), 1.0f); // tangents are per unit of time, scaled by the segment length
}

TEST(AnimationCurve, InfiniteTangentsMakeSteps) {
    float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent can't go through the cubic, so the segment holds its left value until
    // the next key's time.
    AnimationCurve steps{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(steps.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve curve;
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 0);
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    // AddKey returns the index where the key lands, so an earlier time takes index 0 and moves the
    // existing key up.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(1, 7), 1); // same time: replaced
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 7);
    curve.RemoveKey(1);
    // An index out of range is ignored.
    curve.RemoveKey(9);
    EXPECT_EQ(curve.Length(), 2);
    AnimationCurve single{Keyframe(3, 4)};
    EXPECT_FLOAT_EQ(single.Evaluate(-1), 4);
    EXPECT_FLOAT_EQ(single.Evaluate(10), 4);
}

TEST(AnimationCurve, LoadsFromJsonAndSortsItsKeys) {
    auto curve = ParseJsonText<AnimationCurve>(
        R"({"keys":[{"time":1,"value":2,"inTangent":2,"outTangent":2},{"time":0,"value":0,"inTangent":2,"outTangent":2}]})");
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(ParseJsonText<AnimationCurve>(ToJsonText(curve)), curve);
    EXPECT_THROW(ParseJsonText<AnimationCurve>(R"({"keys":[{"time":"soon"}]})"), JsonError);
}

} // namespace
} // namespace Engine

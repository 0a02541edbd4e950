/*
 * Checks the arithmetic of float and integer ranges: position to value, value to position,
 * clamping, random draws and JSON. The clamped and unclamped forms are tested side by side,
 * because they differ only for input outside the range. Integer ranges get extra cases for
 * rounding, for ends at the limits of int and for how often each value is drawn. Draws that are
 * compared exactly use a seed, so they repeat from run to run.
 */
#include "framework/datatypes/FloatRange.h"
#include "framework/datatypes/IntRange.h"
#include "framework/datatypes/Ranged.h"

#include "engine/random/Random.h"
#include "engine/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using Corvane::DataTypes::FloatRange;
using Corvane::DataTypes::IntRange;

TEST(FloatRangeTests, InterpolationTable) {
    const FloatRange range(2, 4);
    // Unclamped: 2 + 1.5 * (4 - 2) = 5, beyond the upper end. The clamped form below stops at 4.
    EXPECT_FLOAT_EQ(range.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(range.GetValueByPosition(-0.5f), 1.0f);
    EXPECT_FLOAT_EQ(range.EvaluateClamped(1.5f), 4.0f);
    EXPECT_FLOAT_EQ(range.Lerp(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(range.InverseLerp(5.0f), 1.5f);
    EXPECT_FLOAT_EQ(range.GetPosition(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(range.InverseLerpClamped(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(range.GetClampedPosition(0.0f), 0.0f);
    EXPECT_TRUE(range.Contains(4.0f));
    EXPECT_TRUE(range.Contains(2.0f));
    EXPECT_FALSE(range.Contains(4.0001f));
    EXPECT_EQ(range.Clamp(9.0f), 4.0f);
    EXPECT_EQ(range.Clamp(-9.0f), 2.0f);
}

TEST(FloatRangeTests, DegenerateRangeGivesZeroPositions) {
    // The width is zero, so a position cannot be found by dividing by it. Zero is expected even
    // for values outside the range.
    const FloatRange range(3, 3);
    EXPECT_EQ(range.InverseLerp(3.0f), 0.0f);
    EXPECT_EQ(range.InverseLerp(10.0f), 0.0f);
    EXPECT_EQ(range.InverseLerpClamped(-10.0f), 0.0f);
    EXPECT_EQ(range.Evaluate(0.7f), 3.0f);
    EXPECT_EQ(IntRange(5, 5).InverseLerp(9), 0.0f);
    EXPECT_EQ(IntRange(5, 5).InverseLerpClamped(1), 0.0f);
}

TEST(FloatRangeTests, RandomDrawsStayInsideAndRepeatWithTheSeed) {
    const FloatRange range(-1, 3);
    for (int i = 0; i < 200; ++i) {
        const float value = range.GetRandomValue();
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 3.0f);
    }
    const float first = range.GetRandomValue(42);
    EXPECT_EQ(range.GetRandomValue(42), first);

    Engine::SeededRandom a(7);
    // Both generators start from the same seed, so the draw from b predicts the one that the range
    // takes from a. The value is then Min plus that fraction of the width 4.
    Engine::SeededRandom b(7);
    const double next = b.NextDouble();
    EXPECT_FLOAT_EQ(range.GetRandomValue(a), -1.0f + static_cast<float>(next) * 4.0f);
}

TEST(FloatRangeTests, JsonRoundTrip) {
    const nlohmann::json json = FloatRange(0.5f, 2);
    // Max comes before Min because nlohmann::json keeps object keys sorted.
    EXPECT_EQ(json.dump(), R"({"Max":2.0,"Min":0.5})");
    EXPECT_EQ(json.get<FloatRange>(), FloatRange(0.5f, 2));
    EXPECT_EQ(nlohmann::json::parse(R"({"Min":-3,"Max":4})").get<IntRange>(), IntRange(-3, 4));
    // A missing end is an error and is not filled with a default.
    EXPECT_THROW(nlohmann::json::parse(R"({"Min":1})").get<FloatRange>(), nlohmann::json::exception);
}

TEST(IntRangeTests, EvaluateRoundsHalfToEven) {
    const IntRange range(0, 4);
    struct Case {
        float Time;
        int Expected;
    };
    // The products with the width 4 include exact halves: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0
    // and 1.5 gives 2. The last two cases lie outside the range and are not clamped.
    for (const Case& c : {Case{0.625f, 2}, Case{0.875f, 4}, Case{0.125f, 0}, Case{0.375f, 2}, Case{1.0f, 4},
                          Case{1.5f, 6}, Case{-0.25f, -1}}) {
        EXPECT_EQ(range.Evaluate(c.Time), c.Expected) << c.Time;
    }
    // The clamped form returns the unrounded float, 2.5, where Evaluate gives 2.
    EXPECT_FLOAT_EQ(range.EvaluateClamped(0.625f), 2.5f);
    EXPECT_FLOAT_EQ(range.EvaluateClamped(3.0f), 4.0f);
    EXPECT_FLOAT_EQ(range.InverseLerp(1), 0.25f);
    EXPECT_FLOAT_EQ(range.InverseLerpClamped(8), 1.0f);
    EXPECT_EQ(range.Clamp(-3), 0);
    EXPECT_TRUE(range.Contains(4));
}

TEST(IntRangeTests, ExtremeEndsNeitherOverflowNorWrap) {
    // The width of this range, 4294967295, does not fit in an int, so it cannot be computed in
    // that type. A result past the upper end stays at the maximum.
    const IntRange wide(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_EQ(wide.Evaluate(0.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(wide.Evaluate(1.0f), std::numeric_limits<int>::max());
    EXPECT_EQ(wide.Evaluate(2.0f), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(wide.InverseLerp(0), 0.5f);
}

TEST(IntRangeTests, DrawsReachBothEndsAtHalfTheInnerRate) {
    const IntRange single(3, 3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(single.GetRandomValue(), 3);

    // The shares are those of rounding an even draw over 0 to 2: the value 1 collects a stretch of
    // length 1, each end only half of that, which gives 0.25, 0.5 and 0.25.
    const IntRange range(0, 2);
    Engine::SeededRandom random(123);
    std::map<int, int> counts;
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i) counts[range.GetRandomIntValue(random)]++;
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.25, 0.02);

    const int seeded = range.GetRandomValue(99);
    EXPECT_EQ(range.GetRandomValue(99), seeded);
}

TEST(RangedExtensionsTests, Lerps) {
    using namespace Corvane::Attributes;
    // The position 2 is clamped to 1 here and gives the upper end; unclamped it gives 1 + 2 * 2 =
    // 5.
    EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRange(RangedFloat(1, 3), 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRangeUnclamped(RangedFloat(1, 3), 2.0f), 5.0f);
    EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRange(RangedInt(0, 5), 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRangeUnclamped(RangedInt(0, 5), -1.0f), -5.0f);
}

/*
 * Checks positions given as a distance along a spline and an offset to its side, and the
 * projection record that adds a rotation. Comparisons through Equals allow a small tolerance, so
 * rounding in the interpolation does not matter.
 */
#include "game/shell/data/SplinePosition.h"
#include "game/shell/data/SplineProjectionData.h"

#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

using Game::SplinePosition;

TEST(SplinePositionTest, LerpClampsT) {
    SplinePosition a(1.0f, -2.0f), b(5.0f, 2.0f);
    EXPECT_TRUE(SplinePosition::Lerp(a, b, 1.5f).Equals(b));
    EXPECT_TRUE(SplinePosition::Lerp(a, b, -1.0f).Equals(a));
    // Halfway, distance is 1 + 4 x 0.5 = 3 and offset is -2 + 4 x 0.5 = 0.
    EXPECT_TRUE(SplinePosition::Lerp(a, b, 0.5f).Equals(SplinePosition(3.0f, 0.0f)));
}

TEST(SplinePositionTest, EqualsIsApproximate) {
    EXPECT_TRUE(SplinePosition(1.0f, 0.0f).Equals(SplinePosition(1.0000005f, 0.0f)));
    EXPECT_FALSE(SplinePosition(0.0f, 0.0f).Equals(SplinePosition(0.001f, 0.0f)));
    EXPECT_FALSE(SplinePosition(2.0f, 0.0f).Equals(SplinePosition(2.0f, 0.001f)));
    EXPECT_TRUE(SplinePosition(0.0f, 0.0f) == SplinePosition(0.0f, 0.0f));
}

TEST(SplinePositionTest, VectorAndJson) {
    SplinePosition p(7.0f, 1.5f);
    // Offset becomes x and distance becomes z, with y left at zero.
    EXPECT_EQ(p.ToVector(), Engine::Vector3(1.5f, 0.0f, 7.0f));
    EXPECT_EQ(Engine::ToJsonText(p), R"({"Distance":7.0,"Offset":1.5})");
}

TEST(SplineProjectionDataTest, RotationIsTheYawInDegrees) {
    Game::SplineProjectionData data({1, 2, 3}, Engine::Rotation::Euler(0.0f, 270.0f, 0.0f), 4.0f, 0.5f);
    EXPECT_NEAR(data.Rotation, 270.0f, 1e-3f);
    EXPECT_EQ(data.Distance, 4.0f);
    EXPECT_EQ(data.Offset, 0.5f);
    // The yaw is kept as a positive angle: -90 + 360 = 270.
    Game::SplineProjectionData negative({}, Engine::Rotation::Euler(0.0f, -90.0f, 0.0f), 0, 0);
    EXPECT_NEAR(negative.Rotation, 270.0f, 1e-3f);
}

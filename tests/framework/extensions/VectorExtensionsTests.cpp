/*
 * Checks the vector helpers: copies with changed coordinates, length, approximate equality and
 * rotation in degrees. Plain arithmetic is compared exactly, while rotations go through a
 * comparison with a small tolerance.
 */
#include "framework/extensions/VectorExtensions.h"

#include <gtest/gtest.h>

#include <limits>

using Corvane::Basics::Extensions::VectorExtensions;
using Engine::Vector3;

namespace {

// Compares by component with an absolute tolerance, since the sine and cosine of 90 degrees in
// floating point leave tiny residues where the expected value is 0.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

} // namespace

TEST(VectorExtensionsTests, CoordinateCopies) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(VectorExtensions::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::SetZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorExtensions::SetXY(v, 7, 8), Vector3(7, 8, 3));
    EXPECT_EQ(VectorExtensions::AddY(v, 1), Vector3(1, 3, 3));
    EXPECT_EQ(VectorExtensions::SubstractZ(v, 1), Vector3(1, 2, 2));
    EXPECT_EQ(VectorExtensions::Invert(v), Vector3(-1, -2, -3));
    EXPECT_EQ(VectorExtensions::ToScaleVector(2), Vector3(2, 2, 2));
}

TEST(VectorExtensionsTests, GetMagnitude) {
    EXPECT_EQ(VectorExtensions::GetMagnitude({0, 0}), 0.0f);
    // With one component at zero the length is the absolute value of the other, so the sign must
    // be dropped.
    EXPECT_EQ(VectorExtensions::GetMagnitude({0, -3}), 3.0f);
    EXPECT_EQ(VectorExtensions::GetMagnitude({-2, 0}), 2.0f);
    EXPECT_EQ(VectorExtensions::GetMagnitude({3, 4}), 5.0f);
}

TEST(VectorExtensionsTests, Approximately) {
    EXPECT_TRUE(VectorExtensions::Approximately({1, 2, 3}, {1, 2, 3}));
    // The tolerance grows with the size of the numbers: 0.5 in a million is accepted, 0.0001 in 3
    // is not. Around zero it shrinks to almost nothing, so 1e-30 already counts as different while
    // the smallest denormal does not.
    EXPECT_TRUE(VectorExtensions::Approximately({1000000, 0, 0}, {1000000.5f, 0, 0}));
    EXPECT_FALSE(VectorExtensions::Approximately({1, 2, 3}, {1, 2, 3.0001f}));
    EXPECT_FALSE(VectorExtensions::Approximately({0, 0, 0}, {0, 0, 1e-30f}));
    EXPECT_TRUE(VectorExtensions::Approximately({0, 0, 0}, {0, 0, std::numeric_limits<float>::denorm_min()}));
}

TEST(VectorExtensionsTests, RotationsFollowTheEngineConvention) {
    ExpectNear(VectorExtensions::RotateToY({0, 0, 1}, 90), {1, 0, 0});
    ExpectNear(VectorExtensions::RotateToX({0, 1, 0}, 90), {0, 0, 1});
    ExpectNear(VectorExtensions::RotateToZ({1, 0, 0}, 90), {0, 1, 0});
    // z first, then x, then y: (1,0,0) -> z 90 -> (0,1,0) -> x 90 -> (0,0,1) -> y 90 -> (1,0,0).
    ExpectNear(VectorExtensions::RotateTo({1, 0, 0}, 90, 90, 90), {1, 0, 0});
    // With x first the same angles would send (1,0,0) elsewhere.
    ExpectNear(VectorExtensions::RotateTo({1, 0, 0}, 0, 0, 90), {0, 1, 0});
    // This case tells the order of x and y apart: x first sends (0,0,1) to (0,-1,0), which y
    // leaves alone, whereas y first would end at (1,0,0).
    ExpectNear(VectorExtensions::RotateTo({0, 0, 1}, 90, 90, 0), {0, -1, 0});
}

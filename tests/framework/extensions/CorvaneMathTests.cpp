/*
 * Checks the approximations and conventions of the math helpers with values worked out by hand.
 * Angles going in and out of the angle helpers are in degrees, while the fast sine takes radians.
 * The fast sine and the square root both work in repeated steps, so the tests also make sure that
 * they end when float precision stops those steps from making progress.
 */
#include "framework/extensions/CorvaneMath.h"

#include <gtest/gtest.h>

#include <cmath>

using Corvane::Utils::CorvaneMath;

TEST(CorvaneMathTests, FastSinKnownValues) {
    EXPECT_EQ(CorvaneMath::FastSin(0.0f), 0.0f);
    // The approximation peaks just below 1, so the test pins that value rather than the exact
    // sine.
    EXPECT_FLOAT_EQ(CorvaneMath::FastSin(CorvaneMath::PI / 2.0f), 0.99999988f);
    EXPECT_FLOAT_EQ(CorvaneMath::FastSin(-CorvaneMath::PI / 2.0f), -0.99999988f);
    EXPECT_FLOAT_EQ(CorvaneMath::FastSin(1.0f), 0.8421676f);
    // 7 is more than pi and is first brought back by one full turn. Both sides then use the same
    // float, so they can be compared exactly.
    EXPECT_EQ(CorvaneMath::FastSin(7.0f), CorvaneMath::FastSin(7.0f - 6.2831855f));
    EXPECT_EQ(CorvaneMath::FastSin(-7.0f), CorvaneMath::FastSin(-7.0f + 6.2831855f));
}

TEST(CorvaneMathTests, FastSinStaysCloseToTheSineAndEndsForHugeArguments) {
    // Covers about three turns in each direction. The step does not divide a turn evenly, so each
    // turn is sampled at different points.
    for (float x = -20.0f; x <= 20.0f; x += 0.37f) {
        EXPECT_NEAR(CorvaneMath::FastSin(x), std::sin(x), 0.0011f) << x;
    }
    // A step of 2 pi no longer changes floats this large; the wrap must still end.
    const float huge = CorvaneMath::FastSin(1e30f);
    EXPECT_TRUE(huge >= -1.001f && huge <= 1.001f);
    EXPECT_TRUE(std::isnan(CorvaneMath::FastSin(INFINITY)));
}

TEST(CorvaneMathTests, LerpAngleUnclampedTakesTheShortWay) {
    // From 350 to 10 the short way is +20, not -340, and half of it gives 360. The result is not
    // brought back into 0 to 360.
    EXPECT_FLOAT_EQ(CorvaneMath::LerpAngleUnclamped(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::LerpAngleUnclamped(10.0f, 350.0f, 0.5f), 0.0f);
    // A factor above 1 runs past the target: 350 + 2 * 20.
    EXPECT_FLOAT_EQ(CorvaneMath::LerpAngleUnclamped(350.0f, 10.0f, 2.0f), 390.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::LerpAngleUnclamped(0.0f, 90.0f, 1.0f), 90.0f);
    // 270 is reached as -90, a quarter turn back.
    EXPECT_FLOAT_EQ(CorvaneMath::LerpAngleUnclamped(0.0f, 270.0f, 1.0f), -90.0f);
}

TEST(CorvaneMathTests, GetAngle) {
    // The negative x axis is reported as -180, not 180, so callers that compare angles meet this
    // sign.
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(-1.0f, 0.0f), -180.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(0.0f, 1.0f), 90.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(0.0f, -1.0f), -90.0f);
    EXPECT_EQ(CorvaneMath::GetAngle(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(CorvaneMath::GetAngle(Engine::Vector2(0.000001f, 0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(Engine::Vector2(-1.0f, 1.0f)), 135.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(Engine::Vector2(-1.0f, -1.0f)), -135.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::GetAngle(Engine::Vector2(3.0f, 3.0f)), 45.0f);
}

TEST(CorvaneMathTests, GetNormalByAngleY) {
    const Engine::Vector3 zero = CorvaneMath::GetNormalByAngleY(0.0f);
    EXPECT_FLOAT_EQ(zero.x, 1.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_FLOAT_EQ(zero.z, 0.0f);
    const Engine::Vector3 ninety = CorvaneMath::GetNormalByAngleY(90.0f);
    // The cosine of 90 degrees is not exactly 0 in float, hence the tolerance.
    EXPECT_NEAR(ninety.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ninety.z, 1.0f);
}

TEST(CorvaneMathTests, RoundToRoundsHalfToEven) {
    // The second argument is the number of steps per unit. 1.25 * 2 = 2.5 rounds to the even 2 and
    // gives 1; 1.75 * 2 = 3.5 rounds to 4 and gives 2.
    EXPECT_EQ(CorvaneMath::RoundTo(1.25f, 2.0f), 1.0f);
    EXPECT_EQ(CorvaneMath::RoundTo(1.75f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(CorvaneMath::RoundTo(3.14159f, 100.0f), 3.14f);
    const Engine::Vector3 rounded = CorvaneMath::RoundTo(Engine::Vector3(1.25f, 1.75f, -0.25f), 2.0f);
    EXPECT_EQ(rounded, Engine::Vector3(1.0f, 2.0f, -0.0f));
}

TEST(CorvaneMathTests, GetIntersection) {
    // The arguments are a point and a direction for each line. Parallel lines have no single
    // meeting point and give the zero vector.
    const Engine::Vector3 parallel = CorvaneMath::GetIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0});
    EXPECT_EQ(parallel, Engine::Vector3(0, 0, 0));
    // Line A along x through the origin, line B along y through (3, -2): they meet at (3, 0).
    const Engine::Vector3 meet = CorvaneMath::GetIntersection({0, 0, 0}, {1, 0, 0}, {3, -2, 5}, {0, 1, 0});
    EXPECT_FLOAT_EQ(meet.x, 3.0f);
    EXPECT_FLOAT_EQ(meet.y, 0.0f);
    // The lines are crossed in x and y alone; z comes from line B, as line A lies at z = 0.
    EXPECT_FLOAT_EQ(meet.z, 5.0f);
}

TEST(CorvaneMathTests, GetVelocityToTargetLandsOnTheTarget) {
    const Engine::Vector3 origin(0, 0, 0);
    const Engine::Vector3 target(4, 0, 8);
    const float gravity = -10.0f;
    const float height = 5.0f;
    // Rising 5 under gravity 10 takes 1 s, falling back the same 5 another 1 s.
    const Engine::Vector3 velocity = CorvaneMath::GetVelocityToTarget(origin, target, height, gravity);
    // The flight lasts 2 s, so x needs 4 / 2 and z needs 8 / 2. The upward speed is the root of 2
    // * 10 * 5, which is 10.
    EXPECT_FLOAT_EQ(velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(velocity.y, 10.0f);
    EXPECT_FLOAT_EQ(velocity.z, 4.0f);
}

TEST(CorvaneMathTests, FastSquareRoot) {
    // A precision of 1 is coarse enough that the input itself comes back.
    EXPECT_EQ(CorvaneMath::FastSquareRoot(9.0f, 1.0f), 9.0f);
    EXPECT_NEAR(CorvaneMath::FastSquareRoot(9.0f), 3.0001f, 1e-4f);
    // The estimate approaches the root from above, so it ends slightly over 3.
    EXPECT_GT(CorvaneMath::FastSquareRoot(9.0f), 3.0f);
    EXPECT_EQ(CorvaneMath::FastSquareRoot(0.0f), 0.0f);
    // Negative input gives 0 instead of NaN, with the default precision and with a given one.
    EXPECT_EQ(CorvaneMath::FastSquareRoot(-4.0f), 0.0f);
    EXPECT_EQ(CorvaneMath::FastSquareRoot(-4.0f, 1.0f), 0.0f);
    // A precision that can never be met still ends, near the root.
    EXPECT_NEAR(CorvaneMath::FastSquareRoot(2.0f, 0.0f), 1.4142135f, 1e-6f);
    // Floats near 1e15 lie tens of millions apart, so the margin is wide in absolute terms but one
    // part in a million of the root.
    EXPECT_NEAR(CorvaneMath::FastSquareRoot(1e30f, 0.0f), 1e15f, 1e9f);
}

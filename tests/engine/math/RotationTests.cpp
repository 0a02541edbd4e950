/*
 * Checks the rotation and vector helpers in degrees, mostly by turning axis vectors and looking at
 * where they land. Quaternions are compared through the size of their dot product, because q and
 * -q are the same turn. Euler angles are compared as angles around a circle, since one rotation
 * has several readings. The degenerate inputs, such as zero vectors, parallel directions and equal
 * range ends, have fixed results that are tested too.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Same rotation: q and -q are equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) { EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST(RotationTest, EulerAppliesZThenXThenY) {
    Quaternion q = Rotation::Euler(30, 40, 50);
    // In a product the rightmost rotation acts first: 50 about z, then 30 about x, then 40 about
    // y. Swapping factors gives another rotation.
    Quaternion expected = Rotation::AngleAxis(40, Vectors::Up) * Rotation::AngleAxis(30, Vectors::Right) *
                          Rotation::AngleAxis(50, Vectors::Forward);
    ExpectSameRotation(q, expected);
    // Left-handed, y up: a positive turn about y takes forward to right; about x, forward to down.
    ExpectNear(Rotation::Euler(0, 90, 0) * Vectors::Forward, Vectors::Right);
    ExpectNear(Rotation::Euler(90, 0, 0) * Vectors::Forward, Vectors::Down);
    ExpectNear(Rotation::Euler(0, 0, 90) * Vectors::Right, Vectors::Up);
}

TEST(RotationTest, EulerRoundTripsReadBackInZeroTo360) {
    struct Case {
        Vector3 In, Out;
    };
    // Out is what ToEuler should give, not always In wrapped to 360. In the last row x is 90,
    // where y and z turn about the same line, so only their difference counts: 30 - 20 gives y 10
    // and z 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{45, 180, -45}, {45, 180, 315}},
        {{89, 10, 20}, {89, 10, 20}},
        {{270, 0, 0}, {270, 0, 0}},
        // Beyond 90 the same rotation reads back in its other form.
        {{100, 0, 0}, {80, 180, 180}},
        // Gimbal lock: z reads 0 and y carries the whole turn.
        {{90, 30, 20}, {90, 10, 0}},
    };
    for (const Case& c : cases) {
        Vector3 out = Rotation::ToEuler(Rotation::Euler(c.In));
        SCOPED_TRACE(testing::Message() << "in " << c.In.x << "," << c.In.y << "," << c.In.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // The range is half open: a full turn must read 0, never 360.
            EXPECT_LT(out[i], 360.0f);
        }
        // Compare as angles (359.9999 and 0 are the same reading).
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(out[i], c.Out[i]), 0.0f, 2e-2f) << i;
        // Feeding the reading back must give the same turn, also in rows where the three numbers
        // changed.
        ExpectSameRotation(Rotation::Euler(out), Rotation::Euler(c.In));
    }
}

TEST(RotationTest, LookRotationAndFromTo) {
    ExpectNear(Rotation::LookRotation({1, 0, 0}) * Vectors::Forward, {1, 0, 0});
    ExpectNear(Rotation::LookRotation({1, 0, 0}) * Vectors::Up, {0, 1, 0});
    // This up hint is already at right angles to forward, so it comes out unchanged apart from its
    // length.
    Quaternion tilted = Rotation::LookRotation({0, 0, 1}, {1, 1, 0});
    ExpectNear(tilted * Vectors::Up, glm::normalize(Vector3(1, 1, 0)));
    ExpectNear(Rotation::LookRotation({0, 1, 0}) * Vectors::Forward, {0, 1, 0}); // parallel to up
    // A zero direction has nothing to look at and gives the identity.
    ExpectSameRotation(Rotation::LookRotation({0, 0, 0}), IdentityRotation());
    // Lengths do not matter: the target is 2 long, but the vector is turned and not stretched. The
    // next case has opposite directions, where no single axis is given and any perpendicular one
    // will do.
    ExpectNear(Rotation::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3(1, 0, 0), {0, 0, 1});
    ExpectNear(Rotation::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
}

TEST(RotationTest, InterpolationAndAngles) {
    // The two are 90 degrees apart, so each expected angle is a share of that: 0.5 gives 45, and
    // 1.5 without clamping gives 135.
    Quaternion a = Rotation::Euler(0, 0, 0), b = Rotation::Euler(0, 90, 0);
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 2.0f)), 90.0f, 1e-3f); // clamped
    EXPECT_NEAR(Rotation::Angle(a, Rotation::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Nlerp(a, b, 0.5f)), 45.0f, 1e-3f);
    // The shorter arc even when the quaternions have opposite signs.
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    // The last argument is a step in degrees and not a fraction: 30 of the 90.
    EXPECT_NEAR(Rotation::Angle(a, Rotation::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
}

TEST(VectorMathTest, ProjectionsAndSignedAngles) {
    ExpectNear(VectorMath::ProjectOnPlane({1, 2, 3}, {0, 1, 0}), {1, 0, 3});
    // The normal need not have unit length, and a zero normal leaves the vector as it was.
    ExpectNear(VectorMath::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    ExpectNear(VectorMath::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});
    EXPECT_NEAR(VectorMath::SignedAngle(Vectors::Forward, Vectors::Right, Vectors::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::SignedAngle(Vectors::Forward, Vectors::Left, Vectors::Up), -90.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle({1, 0, 0}, {0, 0, 0}), 0.0f, 1e-6f);
    // The short way from 350 to 10 crosses zero, so the result is +20 and not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359.0f, 1e-4f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::NormalizeAngle(-360.0f), 0.0f);
}

} // namespace

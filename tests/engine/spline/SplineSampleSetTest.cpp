/*
 * Checks lengths, lookup by distance, travel and projection on sampled splines against curves
 * whose answers can be worked out by hand. Many cases use a quarter circle of radius 10, where
 * turning through angle a covers 10a of arc and a / (Pi / 2) of the percent range, so OnCircle
 * supplies the expected points. Projection is also checked a second way, by comparing the tree
 * search with a linear scan over the same samples. The remaining cases cover sets without length,
 * a set attached to data that is rebuilt, and the rotation derived from a sample's axes.
 */
#include "engine/spline/SplineSampleSet.h"

#include "tests/engine/spline/SplineTestCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace Engine {
namespace {

using Testing::QuarterCircle;

constexpr double Pi = std::numbers::pi;
const Vector3 Centre{10, 0, 0}; // centre of QuarterCircle(10)

// Point of the quarter circle of radius 10 after turning through angle a (radians).
Vector3 OnCircle(double a, double radius = 10.0) {
    // Angle 0 gives the origin and Pi / 2 gives (10, 0, 10), the two ends of the curve. A radius
    // other than 10 gives a point beside the arc on the same radial line, whose nearest arc point
    // is still at angle a.
    return Centre + Vector3(static_cast<float>(-std::cos(a) * radius), 0.0f, static_cast<float>(std::sin(a) * radius));
}

// Brute force over every sample segment: the reference the tree search must agree with.
SplineSampleData::Hit NearestBruteForce(const SplineSampleData& data, const Vector3& p) {
    SplineSampleData::Hit best;
    best.DistanceSquared = INFINITY;
    for (size_t i = 0; i + 1 < data.Samples().size(); ++i) {
        Vector3 a = data.Samples()[i].Position, ab = data.Samples()[i + 1].Position - a;
        float len2 = glm::dot(ab, ab);
        // Two samples at the same place give a zero length; without the guard the division would
        // yield NaN and the segment could never win the comparison.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        Vector3 d = p - (a + ab * t);
        // The strict comparison keeps the earlier segment on a tie. A point nearest to a shared
        // sample is therefore reported as the end of one segment, not as the start of the next.
        if (glm::dot(d, d) < best.DistanceSquared) best = {i, t, glm::dot(d, d)};
    }
    return best;
}

class QuarterCircleTest : public ::testing::TestWithParam<std::tuple<float, int>> {};

TEST_P(QuarterCircleTest, LengthIsAQuarterOfTheCircumference) {
    auto [radius, rate] = GetParam();
    auto set = SplineSampleSet::Build(QuarterCircle(radius, rate));
    double expected = Pi * radius / 2.0;
    // At radius 10 and rate 4 the four straight chords add up to at most about 15.61 against an
    // arc of 15.71, which is 0.6% short. The 0.1% tolerance therefore demands a better measure
    // than the sum of chords.
    EXPECT_NEAR(set.Length(), expected, expected * 1e-3);
    EXPECT_NEAR(set.CalculateLength(0.0, 1.0), set.Length(), 1e-9);
    // The bounds may come in either order and the length stays positive: 0.75 to 0.25 is half the
    // curve.
    EXPECT_NEAR(set.CalculateLength(0.75, 0.25), set.Length() / 2.0, 1e-9);
    // A bound below 0 counts as 0, so this is again half the curve.
    EXPECT_NEAR(set.CalculateLength(-3.0, 0.5), set.Length() / 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Radii, QuarterCircleTest,
                         ::testing::Values(std::tuple{1.0f, 10}, std::tuple{10.0f, 4}, std::tuple{10.0f, 32},
                                           std::tuple{250.0f, 10}));

TEST(SplineSampleSet, EvaluatesByDistanceAlongTheArc) {
    auto set = SplineSampleSet::Build(QuarterCircle(10.0f, 32));
    SplineSample s;
    // On this circle 7.853981 is the halfway distance, at angle Pi / 4, and 15.707963 is the full
    // arc, at Pi / 2.
    for (double d : {0.0, 2.5, 5.0, 7.853981, 12.0, 15.707963}) {
        set.EvaluateDistance(d, s);
        double angle = d / 10.0;
        // At 32 samples a chord turns through about 0.049 radians and sags 10 * 0.049² / 8, or
        // 0.003, below the arc. The Bezier's own radial error adds about as much, which leaves
        // room within 0.01.
        EXPECT_NEAR(glm::length(s.Position - OnCircle(angle)), 0.0f, 0.01f) << d;
        EXPECT_NEAR(s.Percent, d / set.Length(), 1e-6) << d;
        Vector3 tangent(static_cast<float>(std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle)));
        EXPECT_NEAR(glm::dot(s.Forward, tangent), 1.0f, 1e-3f) << d;
        // The curve lies in the ground plane and its points are not banked, so the right axis must
        // stay level.
        EXPECT_NEAR(s.Right().y, 0.0f, 1e-5f);
    }
}

TEST(SplineSampleSet, PercentsAreClampedToTheEnds) {
    auto set = SplineSampleSet::Build(QuarterCircle(10.0f));
    SplineSample s;
    set.Evaluate(-0.5, s);
    // Exact equality holds because the percent is clamped to the end itself, not computed close to
    // it.
    EXPECT_EQ(s.Percent, 0.0);
    EXPECT_NEAR(glm::length(s.Position), 0.0f, 1e-5f);
    set.EvaluateDistance(1000.0, s);
    EXPECT_EQ(s.Percent, 1.0);
    EXPECT_NEAR(glm::length(s.Position - Vector3(10, 0, 10)), 0.0f, 1e-4f);
}

TEST(SplineSampleSet, TravelsForwardAndBackward) {
    auto set = SplineSampleSet::Build(QuarterCircle(10.0f));
    double L = set.Length();
    struct Case {
        // Start is a fraction of the curve, while Distance is in the same units as Length().
        double Start, Distance;
        SplineDirection Direction;
        double Expected;
    };
    // Travel stops at the ends instead of wrapping: 0.9 plus a whole length gives 1. A start
    // outside the range is first brought into it, and a negative distance reverses the direction,
    // so 0.3 less a tenth of the length gives 0.2.
    for (const Case& c : {Case{0.0, L / 4, SplineDirection::Forward, 0.25}, Case{0.5, L / 4, SplineDirection::Backward, 0.25},
                          Case{0.9, L, SplineDirection::Forward, 1.0}, Case{0.1, L, SplineDirection::Backward, 0.0},
                          Case{1.5, 1.0, SplineDirection::Forward, 1.0}, Case{-2.0, 0.0, SplineDirection::Forward, 0.0},
                          Case{0.3, -L / 10, SplineDirection::Forward, 0.2}}) {
        EXPECT_NEAR(set.Travel(c.Start, c.Distance, c.Direction), c.Expected, 1e-9) << c.Start << " " << c.Distance;
    }
    // Travelling d then evaluating lands d along the arc (within the chord's sag at this rate).
    EXPECT_NEAR(glm::length(set.EvaluatePosition(set.Travel(0.0, 5.0)) - OnCircle(0.5)), 0.0f, 0.035f);
}

TEST(SplineSampleSet, ProjectsPointsOntoTheArc) {
    auto set = SplineSampleSet::Build(QuarterCircle(10.0f, 10));
    SplineSample s;
    // Points beside the road project radially, also between two samples and off to the sides.
    for (double angle : {0.1, 0.5, Pi / 4, 1.2, 1.5}) {
        for (double radius : {6.0, 10.0, 13.0}) {
            // The radius must not matter. Angle 0.5 projects to 0.5 / 1.5708 = 0.318 from inside
            // the curve, on it and outside it.
            double percent = set.Project(OnCircle(angle, radius), s);
            EXPECT_NEAR(percent, angle / (Pi / 2), 1e-3) << angle << " " << radius;
            EXPECT_EQ(s.Percent, percent);
            EXPECT_NEAR(glm::length(s.Position - OnCircle(angle)), 0.0f, 0.035f);
        }
    }
    // Behind the start and past the end: the ends.
    EXPECT_EQ(set.Project({0, 0, -5}, s), 0.0);
    // The arc ends at (10, 0, 10) heading +x, so a point further along x has the end as its
    // nearest.
    EXPECT_EQ(set.Project({20, 0, 10}, s), 1.0);
    // Above the road: straight down onto it.
    set.Project(OnCircle(0.7) + Vector3(0, 4, 0), s);
    EXPECT_NEAR(glm::length(s.Position - OnCircle(0.7)), 0.0f, 0.035f);
}

TEST(SplineSampleSet, ProjectionKeepsToAPercentRange) {
    auto set = SplineSampleSet::Build(QuarterCircle(10.0f, 16));
    SplineSample s;
    // Angle 0.1 lies at percent 0.064, before the allowed range, so the answer is the range's
    // lower bound. In the next case 1.5 lies at 0.955 and stops at the upper bound 0.25.
    EXPECT_NEAR(set.Project(OnCircle(0.1), s, 0.5, 1.0), 0.5, 1e-3);
    EXPECT_NEAR(set.Project(OnCircle(1.5), s, 0.0, 0.25), 0.25, 1e-3);
    EXPECT_NEAR(set.Project(OnCircle(Pi / 4), s, 0.4, 0.6), 0.5, 2e-3);
    EXPECT_NEAR(set.Project(OnCircle(Pi / 4), s, 0.6, 0.4), 0.5, 2e-3); // either order
}

TEST(SplineSampleSet, TreeProjectionAgreesWithBruteForce) {
    // A long winding road: many tree levels, points far off and near it.
    std::vector<SplinePoint> points;
    // Sixty points make 59 segments of 10 samples, 590 intervals to search. The road winds between
    // x -15 and 15 while z runs from 0 to 590, so the random box below overshoots it on all sides.
    for (int i = 0; i < 60; ++i) {
        float z = i * 10.0f, x = 15.0f * std::sin(i * 0.7f);
        points.emplace_back(Vector3(x, 0, z), Vector3(x, 0, z - 3), Vector3(x, 0, z + 3));
    }
    auto set = SplineSampleSet::Build(Spline(SplineType::Bezier, 10, points));
    // A fixed seed repeats the same points on each run, so a mismatch can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(-40, 40), uz(-30, 630), uy(-5, 5);
    for (int i = 0; i < 2000; ++i) {
        Vector3 p(ux(rng), uy(rng), uz(rng));
        auto tree = set.Data()->Nearest(p, 0.0, 1.0);
        auto brute = NearestBruteForce(*set.Data(), p);
        // Segment and T are compared exactly, so the tree must use the same arithmetic as the scan
        // and settle ties the same way, in favour of the earlier segment.
        ASSERT_EQ(tree.Segment, brute.Segment) << p.x << " " << p.y << " " << p.z;
        ASSERT_EQ(tree.T, brute.T);
    }
}

TEST(SplineSampleSet, EmptyAndSinglePointSetsAnswerSafely) {
    SplineSampleSet empty;
    SplineSample s;
    // A position other than zero shows that projecting onto an empty set overwrites the sample.
    s.Position = Vector3(9);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Length(), 0.0);
    // With no length to travel along, the start comes back unchanged.
    EXPECT_EQ(empty.Travel(0.3, 10.0), 0.3);
    EXPECT_EQ(empty.Project({1, 2, 3}, s), 0.0);
    EXPECT_EQ(s.Position, Vector3(0.0f));
    empty.Evaluate(0.5, s);
    EXPECT_EQ(s.Percent, 0.5);

    auto single = SplineSampleSet::Build(Spline(SplineType::Bezier, 10, {SplinePoint({1, 0, 1})}));
    EXPECT_EQ(single.Project({5, 5, 5}, s), 0.0);
    EXPECT_EQ(s.Position, Vector3(1, 0, 1));
    // One point gives no direction of travel, and the rotation falls back to identity.
    EXPECT_EQ(s.Rotation(), IdentityRotation());
    EXPECT_EQ(single.Travel(0.0, 10.0), 0.0);
}

TEST(SplineSampleSet, AttachedSetsSeeARebuildInPlace) {
    auto data = std::make_shared<SplineSampleData>();
    data->Build(Testing::Straight(10.0f), Matrix4x4(1.0f));
    SplineSampleSet set(data);
    EXPECT_NEAR(set.Length(), 10.0, 1e-6);
    uint64_t version = data->Version();
    // The set holds the shared data and no length of its own, so a rebuild through the other
    // pointer shows at once. The version lets holders notice the change.
    data->Build(Testing::Straight(25.0f), Matrix4x4(1.0f));
    EXPECT_NEAR(set.Length(), 25.0, 1e-6);
    EXPECT_GT(data->Version(), version);
}

TEST(SplineSample, RotationLooksAlongForward) {
    SplineSample s;
    s.Forward = Vector3(1, 0, 0);
    s.Up = Vector3(0, 1, 0);
    Quaternion q = s.Rotation();
    // The rotation carries local +z onto Forward and local +y onto Up. Right is Up x Forward, here
    // (0, 0, -1).
    EXPECT_NEAR(glm::length(q * Vector3(0, 0, 1) - Vector3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(q * Vector3(0, 1, 0) - Vector3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(s.Right() - Vector3(0, 0, -1)), 0.0f, 1e-6f);
    s.Forward = Vector3(0.0f, 0.0f, 1e-6f); // squared length below 1e-10
    EXPECT_EQ(s.Rotation(), IdentityRotation());
}

} // namespace
} // namespace Engine

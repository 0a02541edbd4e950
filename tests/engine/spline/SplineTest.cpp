/*
 * Checks how a spline turns its points into samples: how many there are, where they lie, and which
 * directions, sizes and colours they carry. Some cases read the raw curve through SegmentPosition
 * and SegmentDerivative; others go through BuildSamples or a SplineSampleSet built on top of it.
 * The shapes are lines, corners and circles simple enough to give the expected values by hand.
 */
#include "engine/spline/Spline.h"

#include "engine/spline/SplineSampleSet.h"
#include "tests/engine/spline/SplineTestCurves.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <numbers>

namespace Engine {
namespace {

using Testing::QuarterCircle;

TEST(Spline, SamplesPerSegmentFollowTheRate) {
    Spline s(SplineType::Bezier, 8, {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10}), SplinePoint({10, 0, 10})});
    auto curve = s.BuildSamples(Matrix4x4(1.0f));
    // Neighbouring segments share the sample at their joint, so two segments of 8 give 17 samples,
    // not 18.
    EXPECT_EQ(curve.Samples.size(), 2u * 8u + 1u);
    EXPECT_EQ(curve.IntervalLengths.size(), curve.Samples.size() - 1);
    ASSERT_EQ(curve.PointSamples.size(), 3u);
    // PointSamples maps each control point to the index of the sample lying on it, here one every
    // 8 samples.
    EXPECT_EQ(curve.PointSamples[0], 0);
    EXPECT_EQ(curve.PointSamples[1], 8);
    EXPECT_EQ(curve.PointSamples[2], 16);

    s.SampleRate = 0; // a rate below 1 still samples every segment once
    EXPECT_EQ(s.BuildSamples(Matrix4x4(1.0f)).Samples.size(), 3u);
}

TEST(Spline, BezierPassesThroughItsPointsAndFollowsTheHandles) {
    Spline s = QuarterCircle(10.0f);
    // Exact equality is possible because at the ends of a segment the weights of the other control
    // points are zero.
    EXPECT_EQ(s.SegmentPosition(0, 0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(s.SegmentPosition(0, 1.0f), Vector3(10, 0, 10));
    // Leaves along +z, arrives along +x.
    EXPECT_GT(s.SegmentDerivative(0, 0.0f).z, 0.0f);
    EXPECT_NEAR(s.SegmentDerivative(0, 0.0f).x, 0.0f, 1e-6f);
    EXPECT_GT(s.SegmentDerivative(0, 1.0f).x, 0.0f);
    // The midpoint lies on the circle around (10, 0, 0).
    EXPECT_NEAR(glm::length(s.SegmentPosition(0, 0.5f) - Vector3(10, 0, 0)), 10.0f, 10.0f * 3e-4f);
}

TEST(Spline, CornerPointsStillHaveADirectionOfTravel) {
    // Handles lying on their points make the derivative vanish at the ends.
    Spline s(SplineType::Bezier, 4, {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10})});
    auto curve = s.BuildSamples(Matrix4x4(1.0f));
    // The direction at the ends cannot come from the derivative, which is zero there, so it has to
    // be taken from the course of the curve. All samples must agree on +z.
    for (const auto& sample : curve.Samples) {
        EXPECT_NEAR(sample.Forward.z, 1.0f, 1e-5f);
        EXPECT_NEAR(sample.Up.y, 1.0f, 1e-5f);
        EXPECT_NEAR(sample.Right().x, 1.0f, 1e-5f);
    }
}

TEST(Spline, SinglePointHasNoDirection) {
    Spline s(SplineType::Bezier, 10, {SplinePoint({1, 2, 3})});
    auto curve = s.BuildSamples(Matrix4x4(1.0f));
    ASSERT_EQ(curve.Samples.size(), 1u);
    EXPECT_EQ(curve.Samples[0].Position, Vector3(1, 2, 3));
    // A zero Forward stands for no direction, and Rotation() answers it with identity.
    EXPECT_EQ(curve.Samples[0].Forward, Vector3(0.0f));
    Quaternion q = curve.Samples[0].Rotation();
    EXPECT_EQ(q, IdentityRotation());
    EXPECT_TRUE(Spline{}.BuildSamples(Matrix4x4(1.0f)).Samples.empty());
}

TEST(Spline, NormalsSizesAndColoursBlendAlongASegment) {
    SplinePoint a({0, 0, 0}), b({0, 0, 10});
    a.Size = 1.0f;
    b.Size = 3.0f;
    a.Color = Color::Black();
    b.Color = Color::White();
    b.Normal = glm::normalize(Vector3(1, 1, 0)); // banked end
    Spline s(SplineType::Linear, 2, {a, b});
    auto samples = s.BuildSamples(Matrix4x4(1.0f)).Samples;
    ASSERT_EQ(samples.size(), 3u);
    // At rate 2 the middle sample is halfway, so its size is (1 + 3) / 2 = 2 and its red channel
    // 0.5.
    EXPECT_FLOAT_EQ(samples[1].Size, 2.0f);
    EXPECT_FLOAT_EQ(samples[1].Color.r, 0.5f);
    // The banked normal scales to an x of 0.707.
    EXPECT_GT(samples[2].Up.x, 0.6f);
    EXPECT_NEAR(glm::dot(samples[1].Up, samples[1].Forward), 0.0f, 1e-6f);
    // The plain average of (0, 1, 0) and (0.707, 0.707, 0) has length 0.924, so the blended normal
    // must be scaled back to 1.
    EXPECT_NEAR(glm::length(samples[1].Up), 1.0f, 1e-6f);
}

TEST(Spline, ClosedSplineReturnsToItsStart) {
    float k = Testing::QuarterCircleHandle * 5.0f;
    // A circle of radius 5 around the origin from four Bezier points.
    Spline s(SplineType::Bezier, 16,
             {SplinePoint({5, 0, 0}, {5, 0, -k}, {5, 0, k}), SplinePoint({0, 0, 5}, {k, 0, 5}, {-k, 0, 5}),
              SplinePoint({-5, 0, 0}, {-5, 0, k}, {-5, 0, -k}), SplinePoint({0, 0, -5}, {-k, 0, -5}, {k, 0, -5})});
    s.Closed = true;
    // Closing adds a segment from the last point to the first; open, the same four points would
    // give three.
    EXPECT_EQ(s.SegmentCount(), 4);
    auto set = SplineSampleSet::Build(s);
    EXPECT_NEAR(set.Length(), 2.0 * std::numbers::pi * 5.0, 2.0 * std::numbers::pi * 5.0 * 1e-3);
    EXPECT_NEAR(glm::length(set.EvaluatePosition(1.0) - Vector3(5, 0, 0)), 0.0f, 1e-5f);
    // Point 2 lies opposite the start, after two of the four equal arcs.
    EXPECT_NEAR(set.PointPercent(2), 0.5, 1e-3);
}

TEST(Spline, WorldTransformMovesSamplesAndDirections) {
    Spline s = Testing::Straight(10.0f);
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(5, 0, 0));
    // The rotation is multiplied on the right and so acts first: the end (0, 0, 10) turns to (10,
    // 0, 0) and then shifts to (15, 0, 0).
    m = glm::rotate(m, glm::radians(90.0f), Vector3(0, 1, 0)); // left-handed: +z turns to +x
    auto set = SplineSampleSet::Build(s, m);
    EXPECT_NEAR(set.Length(), 10.0, 1e-4);
    SplineSample end = set.Evaluate(1.0);
    EXPECT_NEAR(end.Position.x, 15.0f, 1e-4f);
    EXPECT_NEAR(end.Forward.x, 1.0f, 1e-5f);
}

TEST(Spline, CopiesAreDeep) {
    Spline a = QuarterCircle(10.0f);
    Spline b = a;
    // Moving a point of the copy must leave the original alone, so the two splines may not share
    // their points.
    b.Points[1].Position = Vector3(100, 0, 0);
    EXPECT_EQ(a.Points[1].Position, Vector3(10, 0, 10));
    EXPECT_NE(a, b);
}

TEST(Spline, AverageDirectionsSmoothsAKink) {
    Spline s(SplineType::Linear, 1, {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 10}), SplinePoint({10, 0, 20})});
    // At rate 1 the samples are the points themselves, which puts sample 1 exactly on the kink.
    auto sharp = s.BuildSamples(Matrix4x4(1.0f)).Samples;
    s.AverageDirections = true;
    auto smooth = s.BuildSamples(Matrix4x4(1.0f)).Samples;
    EXPECT_NEAR(sharp[1].Forward.x, glm::normalize(Vector3(10, 0, 10)).x, 1e-5f); // start of the next piece
    // The average of the two unit directions is (0.383, 0, 0.924) once normalised, half the 45
    // degree turn. Both are scaled to unit length first so that the longer piece does not weigh
    // more.
    Vector3 halfway = glm::normalize(Vector3(0, 0, 1) + glm::normalize(Vector3(1, 0, 1)));
    EXPECT_NEAR(glm::length(smooth[1].Forward - halfway), 0.0f, 1e-5f);
}

} // namespace
} // namespace Engine

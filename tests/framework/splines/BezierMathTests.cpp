/*
 * Checks the static Bezier formulas on one fixed set of points: parameters outside 0 to 1 act as
 * the nearest end, midpoints match values worked out by hand, and the derivative agrees with a
 * numeric one.
 */
#include "framework/splines/BezierMath.h"

#include "tests/framework/splines/SplineTestSupport.h"

using Corvane::Splines::Utils::BezierMath;
using Engine::Vector3;

namespace {

const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 0), p3(4, 0, 1);

TEST(BezierMathTest, CubicPointClampsAndInterpolates) {
    ExpectNearVector(p0, BezierMath::GetCubicBezierPoint(p0, p1, p2, p3, -1.0f));
    ExpectNearVector(p3, BezierMath::GetCubicBezierPoint(p0, p1, p2, p3, 2.0f));
    // (p0 + 3 p1 + 3 p2 + p3) / 8
    ExpectNearVector({2, 1.5f, 0.125f}, BezierMath::GetCubicBezierPoint(p0, p1, p2, p3, 0.5f));
}

TEST(BezierMathTest, QuadraticPointClampsAndInterpolates) {
    ExpectNearVector(p0, BezierMath::GetQuadraticBezierPoint(p0, p1, p2, -1.0f));
    ExpectNearVector(p2, BezierMath::GetQuadraticBezierPoint(p0, p1, p2, 2.0f));
    // (p0 + 2 p1 + p2) / 4, so x is (0 + 2 + 3) / 4 = 1.25 and y is (0 + 4 + 2) / 4 = 1.5.
    ExpectNearVector({1.25f, 1.5f, 0}, BezierMath::GetQuadraticBezierPoint(p0, p1, p2, 0.5f));
}

TEST(BezierMathTest, FirstDerivativeAtTheEndsFollowsTheHandles) {
    // -5 is clamped to 0, where the derivative is 3 (p1 - p0) = (3, 6, 0).
    ExpectNearVector(3.0f * (p1 - p0), BezierMath::GetFirstDerivative(p0, p1, p2, p3, -5.0f));
    ExpectNearVector(3.0f * (p3 - p2), BezierMath::GetFirstDerivative(p0, p1, p2, p3, 1.0f));
    // Matches a central difference in the middle.
    const float h = 1e-3f;
    const Vector3 numeric = (BezierMath::GetCubicBezierPoint(p0, p1, p2, p3, 0.3f + h) -
                             BezierMath::GetCubicBezierPoint(p0, p1, p2, p3, 0.3f - h)) / (2 * h);
    // The looser tolerance allows for float rounding, which the division by 0.002 magnifies.
    ExpectNearVector(numeric, BezierMath::GetFirstDerivative(p0, p1, p2, p3, 0.3f), 1e-2f);
}

} // namespace

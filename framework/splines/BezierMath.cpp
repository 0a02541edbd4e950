/*
 * Evaluates quadratic and cubic Bezier curves and the cubic's derivative from the control points
 * alone, holding t to 0..1 so that input beyond an end gives that end's value.
 */
#include "framework/splines/BezierMath.h"

#include "engine/math/Mathf.h"

namespace Corvane::Splines::Utils {

using Engine::Vector3;

Vector3 BezierMath::GetQuadraticBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    t = Engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vector3 BezierMath::GetCubicBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                        float t) {
    t = Engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375, 0.125.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 BezierMath::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                       float t) {
    t = Engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    // Not normalised: at t = 0 this is 3 * (p1 - p0), hence zero when those points coincide.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

} // namespace Corvane::Splines::Utils

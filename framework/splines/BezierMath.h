/*
 * Declares stateless evaluators for curves whose points the caller supplies, so one set of
 * formulas serves both the single curve and the chained spline.
 */
#pragma once

#include "engine/math/Vector.h"

namespace Corvane::Splines::Utils {

// Bezier formulas; t is clamped to 0..1 first.
class BezierMath {
public:
    static Engine::Vector3 GetQuadraticBezierPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                                   const Engine::Vector3& p2, float t);
    static Engine::Vector3 GetCubicBezierPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                               const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
    // Takes the same four points as the cubic position; the callers normalise the result when they
    // need a direction.
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
};

} // namespace Corvane::Splines::Utils

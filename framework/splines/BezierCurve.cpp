/*
 * Evaluates the curve in local space through BezierMath, then maps the result to world space, so
 * moving the object moves the curve without changing its points.
 */
#include "framework/splines/BezierCurve.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "framework/splines/BezierMath.h"

namespace Corvane::Splines::Components {

using Engine::Vector3;
using Utils::BezierMath;

void BezierCurve::Reset() { _points = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)}; }

Vector3 BezierCurve::GetPoint(float t) const {
    return GetTransform().TransformPoint(BezierMath::GetCubicBezierPoint(_points[0], _points[1], _points[2], _points[3], t));
}

Vector3 BezierCurve::GetVelocity(float t) const {
    const Engine::Transform& transform = GetTransform();
    // TransformPoint adds the object's translation, which a derivative must not carry, so the
    // position is subtracted again.
    return transform.TransformPoint(BezierMath::GetFirstDerivative(_points[0], _points[1], _points[2], _points[3], t)) -
           transform.Position();
}

Vector3 BezierCurve::GetDirection(float t) const { return Engine::VectorMath::Normalized(GetVelocity(t)); }

} // namespace Corvane::Splines::Components

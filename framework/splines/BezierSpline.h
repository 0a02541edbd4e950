#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "framework/splines/SplineConstants.h"

#include <vector>

namespace Corvane::Splines::Components {

// Cubic Bezier curves chained knot to knot: knots at points 0, 3, 6, ..., each between its two
// handles; one mode per knot keeps its handles in step. Points are local to the object; with
// Loop on, the last knot coincides with the first. Evaluated on demand.
//
// Indexes given to the accessors must lie within the arrays (std::out_of_range otherwise), and
// evaluation needs at least one curve.
class BezierSpline : public Engine::Behaviour<BezierSpline> {
public:
    using Mode = Constants::BezierControlPointMode;

    static constexpr int PointsInCurve = 4;
    static constexpr float DefaultStep = 0.2f;

    // Authored data: 3 x curves + 1 points and one mode per knot (std::invalid_argument otherwise).
    void SetPoints(std::vector<Engine::Vector3> points, std::vector<Mode> modes);
    // The editor's starting spline: one curve along z, both knots Free.
    void Reset();

    bool LockY() const { return _lockY; }
    void SetLockY(bool lockY) { _lockY = lockY; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    int ControlPointCount() const { return static_cast<int>(_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    const Engine::Vector3& GetControlPoint(int index) const;
    void SetControlPoint(int index, const Engine::Vector3& point);
    Mode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, Mode mode);
    void AddCurve();
    void RemoveCurve();

    // World position, world-space derivative and direction at t in 0..1 over the whole spline.
    Engine::Vector3 GetPoint(float t) const;
    Engine::Vector3 GetVelocity(float t) const;
    Engine::Vector3 GetDirection(float t) const;

private:
    void EnforceMode(int index);
    // The first point of the curve holding t, and t within that curve.
    int FindCurve(float& t) const;
    static size_t ModeIndex(int index);

    std::vector<Engine::Vector3> _points;
    std::vector<Mode> _modes;
    bool _loop = false;
    bool _lockY = false;
};

} // namespace Corvane::Splines::Components

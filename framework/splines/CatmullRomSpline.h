#pragma once

#include "engine/math/Vector.h"
#include "framework/splines/CatmullRomSplinePoint.h"

#include <vector>

namespace Corvane::Splines::DataTypes {

// Samples a Catmull-Rom spline through its control points, Resolution samples per segment; an
// open spline's last sample lands on the last control point, a closed spline's on the first.
// Every change regenerates the whole sample array. Invalid settings (no control points, a
// resolution below 2, a closed spline of fewer than three points) raise std::invalid_argument
// and keep the former state; control-point indexes out of range raise std::out_of_range.
class CatmullRomSpline {
public:
    CatmullRomSpline() = default;
    CatmullRomSpline(const std::vector<Engine::Vector3>& controlPoints, int resolution, bool isClosed = false);

    void Setup(const std::vector<Engine::Vector3>& controlPoints, int resolution, bool isClosed = false);
    void SetControlPoints(const std::vector<Engine::Vector3>& controlPoints);
    const Engine::Vector3& GetControlPoint(int index) const;
    void SetControlPoint(int index, const Engine::Vector3& point);
    void SetResolution(int value);
    void SetIsClosed(bool value);

    int Resolution() const { return _resolution; }
    bool IsClosed() const { return _isClosed; }
    const std::vector<Engine::Vector3>& ControlPoints() const { return _controlPoints; }
    const std::vector<CatmullRomSplinePoint>& GetPoints() const { return _splinePoints; }

private:
    static void Validate(const std::vector<Engine::Vector3>& controlPoints, int resolution, bool isClosed);
    void GenerateSplinePoints();

    int _resolution = 16;
    bool _isClosed = false;
    std::vector<Engine::Vector3> _controlPoints;
    std::vector<CatmullRomSplinePoint> _splinePoints;
};

} // namespace Corvane::Splines::DataTypes

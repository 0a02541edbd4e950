/*
 * Turns control points into a flat array of positions, tangents and normals, computed ahead of
 * use. The setters check their input, store it and then call GenerateSplinePoints, which rebuilds
 * the array segment by segment from the stored settings. Readers therefore see samples that match
 * the current settings, at the cost of a full rebuild for each change.
 */
#include "framework/splines/CatmullRomSpline.h"

#include "engine/math/Mathf.h"

#include <stdexcept>
#include <string>

namespace Corvane::Splines::DataTypes {

using Engine::Vector3;

CatmullRomSpline::CatmullRomSpline(const std::vector<Vector3>& controlPoints, int resolution, bool isClosed) {
    Setup(controlPoints, resolution, isClosed);
}

void CatmullRomSpline::Validate(const std::vector<Vector3>& controlPoints, int resolution, bool isClosed) {
    if (controlPoints.empty()) throw std::invalid_argument("Invalid control points");
    // One sample per segment would divide the last segment's step by zero.
    if (resolution < 2) throw std::invalid_argument("Invalid Resolution. Make sure it's >= 2");
    if (isClosed && controlPoints.size() < 3)
        throw std::invalid_argument("Invalid control points. A closed spline needs at least 3, got " +
                                    std::to_string(controlPoints.size()));
}

void CatmullRomSpline::Setup(const std::vector<Vector3>& controlPoints, int resolution, bool isClosed) {
    // Checking comes before the first assignment, so a throw leaves settings and samples
    // consistent.
    Validate(controlPoints, resolution, isClosed);
    _controlPoints = controlPoints;
    _resolution = resolution;
    _isClosed = isClosed;
    GenerateSplinePoints();
}

void CatmullRomSpline::SetControlPoints(const std::vector<Vector3>& controlPoints) {
    Validate(controlPoints, _resolution, _isClosed);
    _controlPoints = controlPoints;
    GenerateSplinePoints();
}

const Vector3& CatmullRomSpline::GetControlPoint(int index) const { return _controlPoints.at(static_cast<size_t>(index)); }

void CatmullRomSpline::SetControlPoint(int index, const Vector3& point) {
    _controlPoints.at(static_cast<size_t>(index)) = point;
    GenerateSplinePoints();
}

void CatmullRomSpline::SetResolution(int value) {
    // Just the value is checked, not the points, so the resolution can be set on a
    // default-constructed spline that has none yet.
    if (value < 2) throw std::invalid_argument("Invalid Resolution. Make sure it's >= 2");
    _resolution = value;
    GenerateSplinePoints();
}

void CatmullRomSpline::SetIsClosed(bool value) {
    if (value && _controlPoints.size() < 3)
        throw std::invalid_argument("Invalid control points. A closed spline needs at least 3, got " +
                                    std::to_string(_controlPoints.size()));
    _isClosed = value;
    GenerateSplinePoints();
}

void CatmullRomSpline::GenerateSplinePoints() {
    namespace VM = Engine::VectorMath;
    const int n = static_cast<int>(_controlPoints.size());
    const int r = _resolution;
    // A closed spline has one more segment, from the last point back to the first: 4 points give 3
    // segments open and 4 closed. A single open point gives no samples.
    const int segments = n == 0 ? 0 : n - 1 + (_isClosed ? 1 : 0);
    _splinePoints.assign(static_cast<size_t>(r * segments), CatmullRomSplinePoint());
    const std::vector<Vector3>& c = _controlPoints;

    for (int i = 0; i < segments; ++i) {
        const bool lastClosed = _isClosed && i == n - 1;
        const Vector3 p0 = c[i];
        const Vector3 p1 = lastClosed ? c[0] : c[i + 1];

        Vector3 m0;
        // Slopes at a control point span its two neighbours and are halved below. A closed spline
        // wraps round to find them, while an open end has one neighbour and uses the segment
        // itself.
        if (i > 0) m0 = p1 - c[i - 1];
        else m0 = _isClosed ? p1 - c[n - 1] : p1 - p0;

        Vector3 m1;
        if (_isClosed) m1 = c[(i + 2) % n] - p0;
        else m1 = i < n - 2 ? c[(i + 2) % n] - p0 : p1 - p0;
        m0 *= 0.5f;
        m1 *= 0.5f;

        // The last segment reaches its end point exactly.
        const bool endsOnP1 = (!_isClosed && i == n - 2) || lastClosed;
        // Other segments stop one step short, since the next one starts on their end point and
        // would duplicate it. With r = 4 they sample t = 0, 0.25, 0.5 and 0.75; the last samples
        // 0, 1/3, 2/3 and 1.
        const float step = endsOnP1 ? 1.0f / static_cast<float>(r - 1) : 1.0f / static_cast<float>(r);

        for (int j = 0; j < r; ++j) {
            const float t = static_cast<float>(j) * step;
            const float t2 = t * t;
            const float t3 = t2 * t;
            // Cubic Hermite blend of end points and slopes: t = 0 gives p0, t = 1 gives p1, and t
            // = 0.5 gives 0.5 p0 + 0.125 m0 + 0.5 p1 - 0.125 m1.
            const Vector3 position = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (3 * t2 - 2 * t3) * p1 +
                                     (t3 - t2) * m1;
            const Vector3 tangent = VM::Normalized((6 * t2 - 6 * t) * p0 + (3 * t2 - 4 * t + 1) * m0 +
                                                   (6 * t - 6 * t2) * p1 + (3 * t2 - 2 * t) * m1);
            const Vector3 normal = VM::Normalized(glm::cross(tangent, Engine::Vectors::Up)) * 0.5f;
            _splinePoints[static_cast<size_t>(i * r + j)] = CatmullRomSplinePoint(position, tangent, normal);
        }
    }
}

} // namespace Corvane::Splines::DataTypes

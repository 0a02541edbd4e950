/*
 * Edits and evaluates a chain of cubic curves held in one flat point array and a parallel array of
 * knot modes. Changing a point or a mode ends in EnforceMode, which may move one handle of the
 * affected knot to suit the other. Evaluation turns the overall t into a curve and a local t
 * through FindCurve, then converts the local result to world space.
 */
#include "framework/splines/BezierSpline.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "framework/splines/BezierMath.h"

#include <stdexcept>
#include <string>

namespace Corvane::Splines::Components {

using Engine::Vector3;
using Utils::BezierMath;

// A knot shares its mode with its neighbouring handles: points 2, 3 and 4 all give 1. Negative
// indexes are refused first because -1 would otherwise yield 0.
size_t BezierSpline::ModeIndex(int index) {
    if (index < 0) throw std::out_of_range("Control point index " + std::to_string(index) + " is out of range");
    return static_cast<size_t>((index + 1) / 3);
}

void BezierSpline::SetPoints(std::vector<Vector3> points, std::vector<Mode> modes) {
    if (points.size() < 4 || points.size() % 3 != 1)
        throw std::invalid_argument("A spline needs 3 x curves + 1 points, got " + std::to_string(points.size()));
    if (modes.size() != (points.size() - 1) / 3 + 1)
        throw std::invalid_argument("A spline needs one mode per knot, got " + std::to_string(modes.size()));
    _points = std::move(points);
    _modes = std::move(modes);
}

void BezierSpline::Reset() {
    _points = {Vector3(0, 0, 0.2f), Vector3(0, 0, 0.4f), Vector3(0, 0, 0.6f), Vector3(0, 0, 0.8f)};
    _modes = {Mode::Free, Mode::Free};
}

void BezierSpline::SetLoop(bool loop) {
    _loop = loop;
    if (loop) {
        // The first knot wins. Setting point 0 to its own value has a zero delta, yet copies it
        // onto the last point and enforces the mode across the seam.
        _modes.at(_modes.size() - 1) = _modes.at(0);
        SetControlPoint(0, _points.at(0));
    }
}

const Vector3& BezierSpline::GetControlPoint(int index) const { return _points.at(static_cast<size_t>(index)); }

BezierSpline::Mode BezierSpline::GetControlPointMode(int index) const { return _modes.at(ModeIndex(index)); }

void BezierSpline::SetControlPoint(int index, const Vector3& point) {
    const int length = ControlPointCount();
    // This checked access rejects a bad index before anything is changed.
    Vector3& target = _points.at(static_cast<size_t>(index));
    if (index % 3 == 0) {
        // A knot carries its handles along.
        const Vector3 delta = point - target;
        // In a loop both end points are one knot. With 7 points, moving point 0 or 6 shifts
        // handles 1 and 5 and sets both ends.
        if (_loop) {
            if (index == 0) {
                _points.at(1) += delta;
                _points.at(length - 2) += delta;
                _points.at(length - 1) = point;
            } else if (index == length - 1) {
                _points.at(0) = point;
                _points.at(1) += delta;
                _points.at(index - 1) += delta;
            } else {
                _points.at(index - 1) += delta;
                _points.at(index + 1) += delta;
            }
        } else {
            if (index > 0) _points[index - 1] += delta;
            if (index + 1 < length) _points[index + 1] += delta;
        }
    }
    _points[index] = point;
    EnforceMode(index);
}

void BezierSpline::SetControlPointMode(int index, Mode mode) {
    const size_t modeIndex = ModeIndex(index);
    _modes.at(modeIndex) = mode;
    if (_loop) {
        if (modeIndex == 0) _modes.back() = mode;
        else if (modeIndex == _modes.size() - 1) _modes.front() = mode;
    }
    EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
    const size_t modeIndex = ModeIndex(index);
    const Mode mode = _modes.at(modeIndex);
    // An open spline's end knots have one handle each, so there is no pair to match.
    if (mode == Mode::Free || (!_loop && (modeIndex == 0 || modeIndex == _modes.size() - 1))) return;

    const int length = ControlPointCount();
    const int middle = static_cast<int>(modeIndex) * 3;
    int fixedIndex, enforcedIndex;
    // The handle on the side of index stays and the opposite one moves; for the knot itself the
    // earlier handle stays. Wrapping skips the duplicated end knot: with 7 points, knot 0 pairs
    // handles 5 and 1.
    if (index <= middle) {
        fixedIndex = middle - 1;
        if (fixedIndex < 0) fixedIndex = length - 2;
        enforcedIndex = middle + 1;
        if (enforcedIndex >= length) enforcedIndex = 1;
    } else {
        fixedIndex = middle + 1;
        if (fixedIndex >= length) fixedIndex = 1;
        enforcedIndex = middle - 1;
        if (enforcedIndex < 0) enforcedIndex = length - 2;
    }

    const Vector3 knot = _points.at(middle);
    Vector3 tangent = knot - _points.at(fixedIndex);
    // Aligned keeps the moved handle's own distance. With the knot at z 0, the fixed handle at -2
    // and the other at 1, Mirrored puts the latter at 2 and Aligned leaves it at 1.
    if (mode == Mode::Aligned)
        tangent = Engine::VectorMath::Normalized(tangent) * Engine::VectorMath::Distance(knot, _points.at(enforcedIndex));
    _points.at(enforcedIndex) = knot + tangent;
}

void BezierSpline::AddCurve() {
    if (_points.empty() || _modes.empty()) throw std::out_of_range("The spline has no points to add a curve to");
    const Vector3 last = _points.back();
    for (int i = 1; i <= 3; ++i) _points.push_back(last + Vector3(0, 0, DefaultStep * static_cast<float>(i)));
    _modes.push_back(_modes.back());
    // This is the former last knot, index 3 after growing from 4 to 7 points; the new curve's
    // first handle is matched to the existing one.
    EnforceMode(ControlPointCount() - 4);
    if (_loop) {
        _points.back() = _points.front();
        _modes.back() = _modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::RemoveCurve() {
    if (ControlPointCount() < 5) return;
    _points.resize(_points.size() - 3);
    _modes.pop_back();
    if (_loop) {
        _points.back() = _points.front();
        _modes.back() = _modes.front();
        EnforceMode(0);
    }
}

int BezierSpline::FindCurve(float& t) const {
    if (ControlPointCount() < PointsInCurve) throw std::out_of_range("The spline has no curve to evaluate");
    // The end is handled apart because scaling 1 by the curve count would select a curve past the
    // last. With two curves, t 0.5 scales to 1, giving first point 3 and local t 0.
    if (t >= 1.0f) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    t = Engine::Mathf::Clamp01(t) * static_cast<float>(CurveCount());
    const int curve = static_cast<int>(t);
    t -= static_cast<float>(curve);
    return curve * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
    const int i = FindCurve(t);
    return GetTransform().TransformPoint(
        BezierMath::GetCubicBezierPoint(_points[i], _points[i + 1], _points[i + 2], _points[i + 3], t));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    const int i = FindCurve(t);
    const Engine::Transform& transform = GetTransform();
    return transform.TransformPoint(
               BezierMath::GetFirstDerivative(_points[i], _points[i + 1], _points[i + 2], _points[i + 3], t)) -
           transform.Position();
}

Vector3 BezierSpline::GetDirection(float t) const { return Engine::VectorMath::Normalized(GetVelocity(t)); }

} // namespace Corvane::Splines::Components

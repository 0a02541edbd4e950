#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <array>

namespace Corvane::Splines::Components {

// One cubic Bezier curve of four points local to its object.
class BezierCurve : public Engine::Behaviour<BezierCurve> {
public:
    using PointArray = std::array<Engine::Vector3, 4>;

    const PointArray& Points() const { return _points; }
    void SetPoints(const PointArray& points) { _points = points; }
    // The editor's starting curve: (1, 0, 0) to (4, 0, 0).
    void Reset();

    // World position on the curve.
    Engine::Vector3 GetPoint(float t) const;
    // World-space derivative.
    Engine::Vector3 GetVelocity(float t) const;
    Engine::Vector3 GetDirection(float t) const;

private:
    PointArray _points{};
};

} // namespace Corvane::Splines::Components

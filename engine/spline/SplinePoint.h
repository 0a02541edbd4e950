#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// One control point of a spline. For a Bezier spline, Tangent is the handle on the incoming
// side of the point and Tangent2 the handle on the outgoing side; both are positions (not
// directions) in the same space as Position. Normal is the road's up direction at the point.
struct SplinePoint {
    Vector3 Position{0.0f};
    Vector3 Tangent{0.0f};
    Vector3 Tangent2{0.0f};
    Vector3 Normal{0.0f, 1.0f, 0.0f};
    float Size = 1.0f;
    Engine::Color Color = Engine::Color::White();

    SplinePoint() = default;
    // A point whose handles sit on the point itself (a corner for Bezier splines).
    explicit SplinePoint(const Vector3& position) : Position(position), Tangent(position), Tangent2(position) {}
    SplinePoint(const Vector3& position, const Vector3& tangent, const Vector3& tangent2)
        : Position(position), Tangent(tangent), Tangent2(tangent2) {}

    bool operator==(const SplinePoint&) const = default;
};

} // namespace Engine

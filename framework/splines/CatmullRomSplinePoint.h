#pragma once

#include "engine/math/Vector.h"

namespace Corvane::Splines::DataTypes {

// One sample of a Catmull-Rom spline: where it is, the unit tangent, and a horizontal normal of
// length 0.5 at right angles to the tangent.
struct CatmullRomSplinePoint {
    CatmullRomSplinePoint() = default;
    CatmullRomSplinePoint(const Engine::Vector3& position, const Engine::Vector3& tangent, const Engine::Vector3& normal)
        : Position(position), Tangent(tangent), Normal(normal) {}

    Engine::Vector3 Position{0.0f};
    Engine::Vector3 Tangent{0.0f};
    Engine::Vector3 Normal{0.0f};
};

} // namespace Corvane::Splines::DataTypes

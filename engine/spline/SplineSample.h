#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// The spline evaluated at one percent of its length, in world space.
struct SplineSample {
    Vector3 Position{0.0f};
    Vector3 Up{0.0f, 1.0f, 0.0f};
    Vector3 Forward{0.0f, 0.0f, 1.0f};
    Engine::Color Color = Engine::Color::White();
    float Size = 1.0f;
    // 0 at the start of the spline, 1 at its end, proportional to the distance travelled.
    double Percent = 0.0;

    // Normalised cross product of up and forward (zero when they are degenerate).
    Vector3 Right() const;
    // Looks along Forward with Up as the upward direction; the identity when Forward is zero
    // (squared length below 1e-10).
    Quaternion Rotation() const;

    void CopyFrom(const SplineSample& other) { *this = other; }

    // Blend of two samples: positions, sizes, colours and percents linearly, directions
    // along the shorter arc and renormalised.
    static SplineSample Lerp(const SplineSample& a, const SplineSample& b, double t);
};

} // namespace Engine

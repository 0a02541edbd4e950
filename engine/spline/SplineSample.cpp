/*
 * Derives a sample's sideways axis and rotation from its stored directions, and blends two samples
 * into one between them.
 */
#include "engine/spline/SplineSample.h"

#include "engine/spline/SplineMath.h"

namespace Engine {

Vector3 SplineSample::Right() const {
    // Left-handed order: up +y and forward +z give right +x.
    Vector3 r = glm::cross(Up, Forward);
    float len2 = glm::dot(r, r);
    return len2 > 1e-20f ? r / std::sqrt(len2) : Vector3(0.0f);
}

Quaternion SplineSample::Rotation() const { return SplineMath::LookRotation(Forward, Up); }

SplineSample SplineSample::Lerp(const SplineSample& a, const SplineSample& b, double t) {
    float ft = static_cast<float>(t);
    SplineSample s;
    s.Position = a.Position + (b.Position - a.Position) * ft;
    s.Forward = SplineMath::NlerpDirection(a.Forward, b.Forward, ft);
    s.Up = SplineMath::NlerpDirection(a.Up, b.Up, ft);
    s.Color = Engine::Color::LerpUnclamped(a.Color, b.Color, ft);
    s.Size = a.Size + (b.Size - a.Size) * ft;
    // Uses the unrounded double t: 0.25 between percents 0.2 and 0.6 gives 0.3.
    s.Percent = a.Percent + (b.Percent - a.Percent) * t;
    return s;
}

} // namespace Engine

#pragma once

#include "engine/spline/Spline.h"

namespace Engine::Testing {

// Handle length that makes a cubic Bezier follow a quarter circle (radial error below 0.03%).
inline constexpr float QuarterCircleHandle = 0.5522847498f;

// A quarter circle of radius r in the ground plane: starts at the origin heading +z and ends at
// (r, 0, r) heading +x (a right turn around the centre (r, 0, 0)).
inline Spline QuarterCircle(float r, int sampleRate = 10) {
    float k = QuarterCircleHandle * r;
    SplinePoint a({0, 0, 0}, {0, 0, -k}, {0, 0, k});
    SplinePoint b({r, 0, r}, {r - k, 0, r}, {r + k, 0, r});
    return Spline(SplineType::Bezier, sampleRate, {a, b});
}

// A straight road along +z of the given length.
inline Spline Straight(float length, int sampleRate = 4) {
    return Spline(SplineType::Linear, sampleRate, {SplinePoint({0, 0, 0}), SplinePoint({0, 0, length})});
}

} // namespace Engine::Testing

#pragma once

#include "engine/json/Json.h"
#include "engine/math/Vector.h"

namespace Game {

// A place relative to the road: distance along it and lateral offset from its middle.
struct SplinePosition {
    float Distance = 0.0f;
    float Offset = 0.0f;

    constexpr SplinePosition() = default;
    constexpr SplinePosition(float distance, float offset) : Distance(distance), Offset(offset) {}

    // Both components approximately equal (relative 1e-6, with a floor of 8 x the smallest float).
    bool Equals(const SplinePosition& other) const;
    bool operator==(const SplinePosition& other) const { return Equals(other); }

    // t is clamped to 0..1.
    static SplinePosition Lerp(const SplinePosition& a, const SplinePosition& b, float t);

    // (Offset, 0, Distance).
    Engine::Vector3 ToVector() const { return {Offset, 0.0f, Distance}; }

    ENGINE_JSON_FIELDS(SplinePosition, Distance, Offset)
};

// The usual approximate float comparison: |a - b| < max(1e-6 x max(|a|, |b|), 8 x the smallest float).
bool Approximately(float a, float b);

} // namespace Game

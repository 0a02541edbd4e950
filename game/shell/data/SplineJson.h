#pragma once

#include "engine/json/Json.h"
#include "engine/spline/Spline.h"

// How a road spline is written in level files: an object with "Type" (0 Bezier, 1 Linear),
// "SampleRate", "Closed", "AverageDirections" and "Points", each point an object with
// "Position", "Tangent", "Tangent2", "Normal", "Size" and "Color". Absent keys keep their defaults.
namespace Engine {

template <>
struct JsonTraits<SplinePoint> {
    static Json Write(const SplinePoint& point);
    static void Read(const Json& json, SplinePoint& point);
};

template <>
struct JsonTraits<Spline> {
    static Json Write(const Spline& spline);
    static void Read(const Json& json, Spline& spline);
};

} // namespace Engine

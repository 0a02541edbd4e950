#pragma once

#include "engine/math/Vector.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

#include <vector>

namespace Engine {

enum class SplineType {
    Bezier, // cubic segments through the points, shaped by each point's two handles
    Linear, // straight segments; handles are ignored
};

// The curve of a spline: its control points and how it is sampled. A plain value: copying it
// copies every point (a deep copy). Points are in the space of whoever owns the spline;
// SplineComponent keeps them in its object's local space.
class Spline {
public:
    SplineType Type = SplineType::Bezier;
    // Samples taken per segment (between two consecutive points); at least 1 is used.
    int SampleRate = 10;
    // Adds a segment from the last point back to the first.
    bool Closed = false;
    // Sample directions become the average of the chords to the previous and next samples
    // instead of the curve's exact derivative: smoother on roads with kinks.
    bool AverageDirections = false;
    std::vector<SplinePoint> Points;

    Spline() = default;
    Spline(SplineType type, int sampleRate, std::vector<SplinePoint> points)
        : Type(type), SampleRate(sampleRate), Points(std::move(points)) {}

    int SegmentCount() const;
    int EffectiveSampleRate() const { return SampleRate < 1 ? 1 : SampleRate; }

    // Position and derivative of one segment at parameter t (0..1), in the points' space.
    Vector3 SegmentPosition(int segment, float t) const;
    Vector3 SegmentDerivative(int segment, float t) const;

    // The curve sampled in world space (transformed by toWorld).
    struct SampledCurve {
        // Positions, directions, sizes and colours; percents are left at 0.
        std::vector<SplineSample> Samples;
        // Length of the curve itself (not of the chord) between sample i and i + 1.
        std::vector<double> IntervalLengths;
        // Per control point, the index of the sample lying on it.
        std::vector<int> PointSamples;
    };
    SampledCurve BuildSamples(const Matrix4x4& toWorld) const;

    bool operator==(const Spline&) const = default;

private:
    const SplinePoint& SegmentStart(int segment) const { return Points[static_cast<size_t>(segment)]; }
    const SplinePoint& SegmentEnd(int segment) const {
        return Points[static_cast<size_t>(segment + 1) % Points.size()];
    }
};

} // namespace Engine

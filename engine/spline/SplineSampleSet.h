#pragma once

#include "engine/math/Vector.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineSample.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

enum class SplineDirection { Forward, Backward };

// The sampled form of a spline with its arc-length table and a bounding-volume tree over the
// sample polyline. Percent is the travelled distance divided by the whole length, so distances
// and percents convert exactly. Built by SplineSampleSet::Build or by a SplineComponent, which
// rebuilds its table in place so that every set attached to it sees the new samples.
class SplineSampleData {
public:
    void Build(const Spline& spline, const Matrix4x4& toWorld);
    void Clear();

    const std::vector<SplineSample>& Samples() const { return _samples; }
    // Distance from the start to each sample.
    const std::vector<double>& Distances() const { return _distances; }
    double Length() const { return _length; }
    // Percent of each control point (Build's spline); empty before a build.
    const std::vector<double>& PointPercents() const { return _pointPercents; }
    // Bumped by every build; lets holders of derived data (meshes) see a rebuild.
    uint64_t Version() const { return _version; }

    // Closest point of the sample polyline restricted to [from, to]: segment index and the
    // parameter on it. Requires at least two samples.
    struct Hit {
        size_t Segment = 0;
        float T = 0.0f;
        float DistanceSquared = 0.0f;
    };
    Hit Nearest(const Vector3& point, double from, double to) const;

private:
    struct Node {
        Vector3 Min, Max;
        uint32_t Begin, End; // segment range [Begin, End)
        uint32_t Left, Right; // children; 0 for a leaf (the root is never a child)
    };
    uint32_t BuildNode(uint32_t begin, uint32_t end);

    std::vector<SplineSample> _samples;
    std::vector<double> _distances;
    std::vector<double> _pointPercents;
    std::vector<Node> _nodes;
    double _length = 0.0;
    uint64_t _version = 0;
};

// A handle on sampled spline data. Attached to a SplineComponent it shares the component's
// samples (nothing is copied) and always reads the current ones, also after a rebuild.
// Every query of an empty set gives a default sample, percent 0 and length 0.
class SplineSampleSet {
public:
    SplineSampleSet() = default;
    explicit SplineSampleSet(std::shared_ptr<const SplineSampleData> data) : _data(std::move(data)) {}

    // Samples a spline into data of this set's own (detaching it from any shared data).
    static SplineSampleSet Build(const Spline& spline, const Matrix4x4& toWorld = Matrix4x4(1.0f));

    void Attach(std::shared_ptr<const SplineSampleData> data) { _data = std::move(data); }
    void Detach() { _data.reset(); }
    bool Empty() const { return !_data || _data->Samples().empty(); }
    const std::shared_ptr<const SplineSampleData>& Data() const { return _data; }

    size_t Count() const { return _data ? _data->Samples().size() : 0; }
    const SplineSample& At(size_t index) const { return _data->Samples().at(index); }

    double Length() const { return _data ? _data->Length() : 0.0; }
    // World length between two percents (clamped to 0..1), whichever order they come in.
    double CalculateLength(double from = 0.0, double to = 1.0) const;

    // The sample at a percent (clamped to 0..1); its Percent is the clamped percent.
    void Evaluate(double percent, SplineSample& result) const;
    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    // The sample at a distance from the start (clamped to the ends).
    void EvaluateDistance(double distance, SplineSample& result) const;

    // The percent reached by travelling a world distance from a start percent, clamped to 0..1.
    double Travel(double start, double distance, SplineDirection direction = SplineDirection::Forward) const;

    // Projects a point onto the spline between two percents: result is the closest sample, the
    // return value its percent. Exact on the sample polyline; a tree keeps it logarithmic.
    double Project(const Vector3& point, SplineSample& result, double from = 0.0, double to = 1.0) const;

    // Percent of a control point; 0 for an index out of range.
    double PointPercent(int pointIndex) const;

private:
    std::shared_ptr<const SplineSampleData> _data;
};

} // namespace Engine

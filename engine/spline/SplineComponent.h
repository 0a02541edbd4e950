#pragma once

#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineSampleSet.h"

#include <memory>
#include <vector>

namespace Engine {

enum class SplineSpace { World, Local };

// A spline placed in a scene: its points live in the object's local space, its samples in world
// space. Every change of points or settings rebuilds the samples at once, in place, so sample
// sets attached through Samples() read the new samples without being attached again. A move of
// the object is picked up by the next query through the component (and in Update); Rebuild()
// picks it up at once.
class SplineComponent : public Behaviour<SplineComponent> {
public:
    SplineComponent();
    explicit SplineComponent(Spline spline);
    // A deep copy: the clone has its own points and samples.
    SplineComponent(const SplineComponent& other);

    const Spline& GetSpline() const { return _spline; }
    void SetSpline(Spline spline);

    int PointCount() const { return static_cast<int>(_spline.Points.size()); }
    std::vector<SplinePoint> GetPoints(SplineSpace space = SplineSpace::World) const;
    void SetPoints(const std::vector<SplinePoint>& points, SplineSpace space = SplineSpace::World);
    // Out of range: a default point / nothing changes.
    SplinePoint GetPoint(int index, SplineSpace space = SplineSpace::World) const;
    void SetPoint(int index, const SplinePoint& point, SplineSpace space = SplineSpace::World);

    void Rebuild();

    // The samples, shared: the set follows every later rebuild.
    SplineSampleSet Samples();
    double Length() { return Samples().Length(); }
    double CalculateLength(double from = 0.0, double to = 1.0) { return Samples().CalculateLength(from, to); }
    void Evaluate(double percent, SplineSample& result) { Samples().Evaluate(percent, result); }
    Vector3 EvaluatePosition(double percent) { return Samples().EvaluatePosition(percent); }
    double Travel(double start, double distance, SplineDirection direction = SplineDirection::Forward) {
        return Samples().Travel(start, distance, direction);
    }
    double Project(const Vector3& point, SplineSample& result, double from = 0.0, double to = 1.0) {
        return Samples().Project(point, result, from, to);
    }
    double PointPercent(int index) { return Samples().PointPercent(index); }

    void Awake() override { Rebuild(); }
    void Update() override { SyncTransform(); }

private:
    void SyncTransform();
    SplinePoint Convert(const SplinePoint& point, const Matrix4x4& m) const;

    Spline _spline;
    std::shared_ptr<SplineSampleData> _data;
    Matrix4x4 _builtWith{1.0f};
    bool _built = false;
};

} // namespace Engine

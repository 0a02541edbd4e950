#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineSampleSet.h"

namespace Engine {
class SplineComponent;
}

namespace Game {

// A level designer's placing tool: puts its object on a spline at a distance from the start,
// moved sideways and up by offsets in sample sizes and turned by Euler degrees in the road's own
// frame. It moves the object again whenever the distance changes.
class FastSplineTracer : public Engine::Behaviour<FastSplineTracer> {
public:
    // Set in the editor.
    Engine::Handle<Engine::SplineComponent> _spline;
    // Right and up, in sample sizes.
    Engine::Vector2 _positionOffset{0.0f};
    // Euler degrees.
    Engine::Vector3 _rotationOffset{0.0f};
    // World distance from the spline's start.
    float _distance = 0.0f;

    FastSplineTracer() = default;
    FastSplineTracer(const FastSplineTracer&) = default;

    void SetDistance(float distance);
    const Engine::SplineSample& Result() const { return _finalResult; }

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override { _spline = map.Remap(_spline); }

    // The placement of a sample with the offsets (the tracer's arithmetic, for tools that place
    // many things along one spline).
    static Engine::Vector3 GetPosition(const Engine::SplineSample& sample, const Engine::Vector2& positionOffset);
    static Engine::Quaternion GetRotation(const Engine::SplineSample& sample, const Engine::Vector3& rotationOffset);

private:
    void Evaluate(double percent, Engine::SplineSample& result);
    void ApplyTransform();

    float _lastDistance = 0.0f;
    Engine::SplineSampleSet _sampleCollection;
    Engine::SplineSample _result;
    Engine::SplineSample _finalResult;
};

} // namespace Game

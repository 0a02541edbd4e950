#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineSampleSet.h"

#include <optional>

namespace Engine {
class SplineComponent;
}

namespace Game {

// A level designer's checking tool: projects points onto a spline and snaps a percent to a grid
// of world length (halves to the even multiple).
class SplineProjectionHelper : public Engine::Behaviour<SplineProjectionHelper> {
public:
    bool _isEnabled = true;
    Engine::Handle<Engine::SplineComponent> _spline;

    SplineProjectionHelper() = default;
    SplineProjectionHelper(const SplineProjectionHelper&) = default;

    bool IsEnabled() const { return _isEnabled; }

    const Engine::SplineSample& GetProjection(const Engine::Vector3& position);
    const Engine::SplineSample& GetProjection(double percent);
    const Engine::SplineSample& RoundProjection(double percent, float gridSize);

    void OnCloned(const Engine::CloneMap& map) override { _spline = map.Remap(_spline); }

private:
    Engine::SplineSampleSet& Samples();

    // Made by the first projection.
    std::optional<Engine::SplineSample> _result;
    Engine::SplineSampleSet _sampleCollection;
};

// Marks an object the projection tools work on.
class SplineProjectionComponent : public Engine::Behaviour<SplineProjectionComponent> {};

} // namespace Game

#include "game/run/roadtools/SplineProjectionHelper.h"

#include "engine/spline/SplineComponent.h"

#include <cmath>

namespace Game {

Engine::SplineSampleSet& SplineProjectionHelper::Samples() {
    Engine::SplineComponent* spline = _spline.Get();
    _sampleCollection = spline ? spline->Samples() : Engine::SplineSampleSet{};
    return _sampleCollection;
}

const Engine::SplineSample& SplineProjectionHelper::GetProjection(const Engine::Vector3& position) {
    if (!_result) _result.emplace();
    Samples().Project(position, *_result, 0.0, 1.0);
    return *_result;
}

const Engine::SplineSample& SplineProjectionHelper::GetProjection(double percent) {
    // The tool's result is made by the first point projection; a percent query before it makes it
    // too rather than reading nothing.
    if (!_result) _result.emplace();
    Samples().Evaluate(percent, *_result);
    _result->Percent = percent;
    return *_result;
}

const Engine::SplineSample& SplineProjectionHelper::RoundProjection(double percent, float gridSize) {
    const double length = Samples().CalculateLength(0.0, 1.0);
    if (length <= 0.0 || gridSize <= 0.0f) return GetProjection(percent);
    // The measured length carries a trace of float noise (a road 100 long measures 100.0000001);
    // it must not turn an authored half into a round-up, so cells are counted to a millionth first.
    const double cells = std::round(length * percent / gridSize * 1e6) / 1e6;
    const double snapped = std::nearbyint(cells) * gridSize / length;
    return GetProjection(snapped);
}

} // namespace Game

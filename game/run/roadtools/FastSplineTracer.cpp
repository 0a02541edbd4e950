/*
 * Converts a distance into a position along a spline and places the object there with its offsets.
 * Update calls SetDistance when the distance field has changed; SetDistance fetches the samples,
 * evaluates one and applies it. The static helpers hold the offset arithmetic and use no tracer
 * state.
 */
#include "game/run/roadtools/FastSplineTracer.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"

#include <algorithm>

namespace Game {

namespace {

// Compares the squared length, so the limit of 1e-10 means a length below 1e-5.
bool IsZero(const Engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
bool IsZero(const Engine::Vector2& v) { return v.x * v.x + v.y * v.y < 1e-10f; }

} // namespace

void FastSplineTracer::Update() {
    // Only the distance is watched; changed offsets or a changed spline take effect at the next
    // SetDistance.
    if (_distance == _lastDistance) return;
    SetDistance(_distance);
    _lastDistance = _distance;
}

void FastSplineTracer::SetDistance(float distance) {
    Engine::SplineComponent* spline = _spline.Get();
    // Fetched on each call, so a spline rebuilt in the meantime is followed.
    _sampleCollection = spline ? spline->Samples() : Engine::SplineSampleSet{};
    const double percent = _sampleCollection.Travel(0.0, distance);
    Evaluate(percent, _result);
    ApplyTransform();
}

void FastSplineTracer::Evaluate(double percent, Engine::SplineSample& result) {
    percent = std::clamp(percent, 0.0, 1.0);
    _sampleCollection.Evaluate(percent, result);
    result.Percent = percent;
}

void FastSplineTracer::ApplyTransform() {
    _finalResult.CopyFrom(_result);
    GetTransform().SetPositionAndRotation(GetPosition(_finalResult, _positionOffset),
                                          GetRotation(_finalResult, _rotationOffset));
}

Engine::Vector3 FastSplineTracer::GetPosition(const Engine::SplineSample& sample, const Engine::Vector2& offset) {
    Engine::Vector3 position = sample.Position;
    // An offset of 2 on a sample of size 1.5 moves the position by three times the sample's axis.
    if (!IsZero(offset)) position += sample.Right() * offset.x * sample.Size + sample.Up * offset.y * sample.Size;
    return position;
}

Engine::Quaternion FastSplineTracer::GetRotation(const Engine::SplineSample& sample, const Engine::Vector3& offset) {
    // Without a forward direction there is no frame to turn in, so the offset is dropped too.
    if (IsZero(sample.Forward)) return Engine::IdentityRotation();
    const Engine::Quaternion look = sample.Rotation();
    // Multiplying on the right applies the offset in the sample's own frame, not in world axes.
    return IsZero(offset) ? look : look * Engine::Rotation::Euler(offset);
}

} // namespace Game

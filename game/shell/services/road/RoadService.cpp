/*
 * Turns world points into places on a spline road, and distances or percents along it into
 * positions and rotations. SetSpline must come first, since it takes the sample set and the length
 * the queries work from. A sampling query fills the shared sample and derives its answer from it,
 * so the private position and rotation helpers are right only straight after an evaluation. Moving
 * the end point edits the spline itself in world space, rebuilds it and measures it again.
 */
#include "game/shell/services/road/RoadService.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineMath.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Compares the squared length with the threshold, which spares a square root. The offset helpers
// use it to skip their maths when there is practically no offset.
bool IsZero(const Engine::Vector2& v) { return glm::dot(v, v) < Engine::SplineMath::ZeroEpsilon; }
bool IsZero(const Engine::Vector3& v) { return glm::dot(v, v) < Engine::SplineMath::ZeroEpsilon; }

} // namespace

RoadService::RoadService() = default;

void RoadService::SetSpline(Engine::SplineComponent& spline) {
    _spline = Engine::Handle<Engine::SplineComponent>(&spline);
    // Shared with the spline: later rebuilds are seen without attaching again.
    _sampleCollection = spline.Samples();
    Measure();
}

// The length is cached, so a change of the spline's shape needs another call, or distances are
// scaled by the old length. Without a live spline it becomes 0, and both GetDistance forms then
// return 0.
void RoadService::Measure() {
    Engine::SplineComponent* spline = _spline.Get();
    _length = spline ? static_cast<float>(spline->CalculateLength(0.0, 1.0)) : 0.0f;
}

SplineProjectionData RoadService::GetProjectionData(const Engine::Vector3& position) {
    _sampleCollection.Project(position, _result, 0.0, 1.0);
    const Engine::Quaternion rotation = _result.Rotation();
    // A projection at percent 0.25 on a road of length 200 gives distance 50.
    const float distance = static_cast<float>(_result.Percent * static_cast<double>(_length));
    const float yaw = Engine::Rotation::ToEuler(rotation).y;
    // Turning about the vertical axis leaves y alone, so a height difference to the road does not
    // leak into the sideways x.
    const Engine::Vector3 local = Engine::Rotation::Euler(0.0f, -yaw, 0.0f) * (position - _result.Position);
    return SplineProjectionData(_result.Position, rotation, distance, local.x);
}

float RoadService::GetDistance(const Engine::Vector3& position) {
    _sampleCollection.Project(position, _result, 0.0, 1.0);
    return static_cast<float>(_result.Percent * static_cast<double>(_length));
}

float RoadService::GetDistance(double percent) const { return static_cast<float>(static_cast<double>(_length) * percent); }

Engine::Vector3 RoadService::Direction(const Engine::Vector3& position) {
    _sampleCollection.Project(position, _result, 0.0, 1.0);
    return _result.Forward;
}

float RoadService::GetOffset(const Engine::Vector3& position) {
    _sampleCollection.Project(position, _result, 0.0, 1.0);
    return glm::length(position - _result.Position);
}

void RoadService::Travel(Engine::Transform& transform, float distance, const Engine::Vector2& positionOffset,
                         const Engine::Vector3& rotationOffset) {
    // Has to run first: the two helpers below read the sample it leaves in _result.
    Evaluate(distance);
    transform.SetPosition(GetPosition(positionOffset));
    transform.SetRotation(GetRotation(rotationOffset));
}

const Engine::SplineSample& RoadService::Travel(Engine::Rigidbody& body, const SplinePosition& position, float yawOffset) {
    return Travel(body, position.Distance, position.Offset, yawOffset);
}

const Engine::SplineSample& RoadService::Travel(Engine::Rigidbody& body, float distance, float lateralOffset,
                                                float yawOffset) {
    Evaluate(distance);
    body.SetPosition(GetPosition(Engine::Vector2(lateralOffset, 0.0f)));
    body.SetRotation(GetRotation(Engine::Vector3(0.0f, yawOffset, 0.0f)));
    // This refers to the shared sample, so the next query overwrites it; a caller that needs it
    // longer must copy it.
    return _result;
}

void RoadService::TravelToPercent(Engine::Rigidbody& body, double percent) {
    _sampleCollection.Evaluate(percent, _result);
    // Written back so that Percent() returns exactly the value asked for. Unlike Evaluate, this
    // path does not clamp it.
    _result.Percent = percent;
    body.SetPosition(_result.Position);
    body.SetRotation(_result.Rotation());
}

void RoadService::TravelToPercent(Engine::Transform& transform, double percent) {
    _sampleCollection.Evaluate(percent, _result);
    _result.Percent = percent;
    transform.SetPosition(_result.Position);
    transform.SetRotation(_result.Rotation());
}

Engine::Vector3 RoadService::GetPosition(float distance, const Engine::Vector2& positionOffset) {
    Evaluate(distance);
    return GetPosition(positionOffset);
}

void RoadService::Evaluate(float distance) {
    const double percent = std::clamp(_sampleCollection.Travel(0.0, distance), 0.0, 1.0);
    _sampleCollection.Evaluate(percent, _result);
    _result.Percent = percent;
}

Engine::Vector3 RoadService::GetPosition(const Engine::Vector2& offset) const {
    if (IsZero(offset)) return _result.Position;
    // With offset (2, 0) and a sample size of 1.5 the point moves 3 units along the road's right.
    return _result.Position + _result.Right() * offset.x * _result.Size + _result.Up * offset.y * _result.Size;
}

Engine::Quaternion RoadService::GetRotation(const Engine::Vector3& offset) const {
    const Engine::Quaternion rotation = _result.Rotation();
    if (IsZero(offset)) return rotation;
    // The offset is the right-hand factor, so it turns about the road's own axes; swapped, it
    // would turn about the world's.
    return rotation * Engine::Rotation::Euler(offset);
}

bool RoadService::GetSplineLastPosition(Engine::Vector3& position) const {
    Engine::SplineComponent* spline = _spline.Get();
    if (!spline || spline->PointCount() == 0) return false;
    position = spline->GetPoint(spline->PointCount() - 1, Engine::SplineSpace::World).Position;
    return true;
}

void RoadService::SetSplineLastPointPosition(const Engine::Vector3& position) {
    Engine::SplineComponent* spline = _spline.Get();
    if (!spline) return;
    std::vector<Engine::SplinePoint> points = spline->GetPoints(Engine::SplineSpace::World);
    if (points.empty()) return;
    // Only the last point of this copy changes, and the whole list is then handed back to the
    // spline.
    points.back().Position = position;
    spline->SetPoints(points, Engine::SplineSpace::World);
    spline->Rebuild();
    // Must follow the rebuild, so that the cached length matches the new shape.
    Measure();
}

void RoadService::SetLastPosition() {
    Engine::Vector3 last;
    if (GetSplineLastPosition(last)) LastPointPos = last;
}

void RoadService::ResetLastPos() { SetSplineLastPointPosition(LastPointPos); }

// Steps add up, as each starts from the current end: from z 100, two steps of 5 reach 110.
// LastPointPos is left alone, so ResetLastPos can still undo them all.
void RoadService::MoveLastPointToNewPosition(const Engine::Vector3& increaseStep) {
    Engine::Vector3 last;
    if (GetSplineLastPosition(last)) SetSplineLastPointPosition(last + increaseStep);
}

} // namespace Game

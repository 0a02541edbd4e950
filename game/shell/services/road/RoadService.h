#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineSampleSet.h"
#include "game/shell/data/SplinePosition.h"
#include "game/shell/data/SplineProjectionData.h"

namespace Engine {
class Rigidbody;
class SplineComponent;
class Transform;
} // namespace Engine

namespace Game {

// The one way the level run reads and walks the road of the current level: projections of
// world points onto the road, placement by distance along it with lateral offsets, and the
// battle's moves of the road's end point.
//
// Every projection and evaluation writes one shared sample (read it, or Percent(), before the
// next query by anyone); queries allocate nothing. Before a spline is set the road is empty:
// every query answers the default sample at percent 0.
class RoadService {
public:
    RoadService();

    // The road of the level being played (the level view's spline); also measures it.
    void SetSpline(Engine::SplineComponent& spline);

    // Projection with the road's yaw there and the signed lateral offset (right of the road's
    // direction positive), measured after undoing the yaw only.
    SplineProjectionData GetProjectionData(const Engine::Vector3& position);
    // Distance along the road of the point's projection.
    float GetDistance(const Engine::Vector3& position);
    // Length x percent; touches no sample.
    float GetDistance(double percent) const;
    // The road's forward direction at the point's projection.
    Engine::Vector3 Direction(const Engine::Vector3& position);
    // Straight-line distance from the point to its projection (never negative).
    float GetOffset(const Engine::Vector3& position);

    // Places at a distance (clamped to the road's ends), moved by the offset along the road's
    // right and up (scaled by the road's size there) and turned by the Euler offset in the road's frame.
    void Travel(Engine::Transform& transform, float distance, const Engine::Vector2& positionOffset = Engine::Vector2(0.0f),
                const Engine::Vector3& rotationOffset = Engine::Vector3(0.0f));
    const Engine::SplineSample& Travel(Engine::Rigidbody& body, const SplinePosition& position, float yawOffset = 0.0f);
    const Engine::SplineSample& Travel(Engine::Rigidbody& body, float distance, float lateralOffset = 0.0f,
                                       float yawOffset = 0.0f);
    // The percent of the last projection or evaluation, whoever made it.
    double Percent() const { return _result.Percent; }
    // Places at a percent with the road's rotation there and no offsets.
    void TravelToPercent(Engine::Rigidbody& body, double percent);
    void TravelToPercent(Engine::Transform& transform, double percent);
    Engine::Vector3 GetPosition(float distance, const Engine::Vector2& positionOffset = Engine::Vector2(0.0f));

    // The end point: remembered when a level starts, moved along during the battle, put back on
    // restart. On a road without control points these change nothing.
    void SetLastPosition();
    void ResetLastPos();
    void MoveLastPointToNewPosition(const Engine::Vector3& increaseStep);

    float Length() const { return _length; }
    const Engine::SplineSample& Result() const { return _result; }

    // The remembered world position of the road's last control point (zero until set).
    Engine::Vector3 LastPointPos{0.0f};

private:
    void Evaluate(float distance);
    Engine::Vector3 GetPosition(const Engine::Vector2& offset) const;
    Engine::Quaternion GetRotation(const Engine::Vector3& offset) const;
    void SetSplineLastPointPosition(const Engine::Vector3& position);
    bool GetSplineLastPosition(Engine::Vector3& position) const;
    void Measure();

    Engine::SplineSampleSet _sampleCollection;
    Engine::SplineSample _result;
    Engine::Handle<Engine::SplineComponent> _spline;
    float _length = 0.0f;
};
REFLECT_TYPE(RoadService);

} // namespace Game

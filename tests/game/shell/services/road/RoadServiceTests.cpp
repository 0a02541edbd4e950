/*
 * Checks the road service on straight linear splines, where positions, distances and offsets can
 * be worked out by hand. The fixture builds a spline component and hands it to the service; the
 * tests then project points, move transforms and bodies, or push the last point outwards. The
 * service remembers a current sample, read back through Percent(), which projecting a point or
 * travelling replaces. The order of calls inside a test therefore matters.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/shell/services/road/RoadService.h"

#include <gtest/gtest.h>

using namespace Game;
using Engine::Vector3;

namespace {

// The tolerance holds for each axis by itself, not for the length of the difference. The checks
// are non-fatal, so one call can report all three axes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

class RoadServiceTest : public ::testing::Test {
protected:
    // A straight road of 100 units from `from` towards `to`.
    Engine::SplineComponent& MakeRoad(Vector3 from, Vector3 to) {
        Engine::Spline spline(Engine::SplineType::Linear, 10, {Engine::SplinePoint(from), Engine::SplinePoint(to)});
        auto* object = Engine::GameObject::Create("road");
        auto* component = object->AddComponent<Engine::SplineComponent>(std::move(spline));
        // The service works on this very component, so a test can use the returned reference to
        // see points the service has moved. A second call in the same test switches the service to
        // the new road.
        road.SetSpline(*component);
        return *component;
    }
    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // road service and outlives it.
    Engine::Runtime runtime;
    RoadService road;
};

TEST_F(RoadServiceTest, ProjectionsOnAStraightRoad) {
    MakeRoad({0, 0, 0}, {0, 0, 100});
    EXPECT_NEAR(road.Length(), 100.0f, 1e-3f);

    // The road runs along +z, so its right is +x: the nearest road point to (3, 0, 50) is (0, 0,
    // 50), 3 units to the left of it.
    SplineProjectionData right = road.GetProjectionData({3, 0, 50});
    ExpectNear(right.Position, {0, 0, 50});
    EXPECT_NEAR(right.Distance, 50.0f, 1e-3f);
    EXPECT_NEAR(right.Offset, 3.0f, 1e-3f);
    EXPECT_NEAR(right.Rotation, 0.0f, 1e-3f);
    // The projection above left its sample as the current one: 50 of 100 units is 0.5.
    EXPECT_NEAR(road.Percent(), 0.5, 1e-6);

    // Left of the road: a negative signed offset, a positive distance to the road.
    EXPECT_NEAR(road.GetProjectionData({-3, 0, 20}).Offset, -3.0f, 1e-3f);
    EXPECT_NEAR(road.GetOffset({-3, 0, 20}), 3.0f, 1e-3f);
    // Straight above: no lateral offset, the height as the distance.
    EXPECT_NEAR(road.GetProjectionData({0, 2, 70}).Offset, 0.0f, 1e-3f);
    EXPECT_NEAR(road.GetOffset({0, 2, 70}), 2.0f, 1e-3f);

    EXPECT_NEAR(road.GetDistance(Vector3(1, 0, 25)), 25.0f, 1e-3f);
    ExpectNear(road.Direction({1, 0, 25}), {0, 0, 1});
    // The percent form touches no sample.
    const double before = road.Percent();
    // A double selects the percent overload: 0.3 of 100 units is 30, while the current percent
    // stays where the projections at z 25 left it.
    EXPECT_NEAR(road.GetDistance(0.3), 30.0f, 1e-3f);
    EXPECT_EQ(road.Percent(), before);
}

TEST_F(RoadServiceTest, TurnedAndSlopedRoadsUndoOnlyTheYaw) {
    MakeRoad({0, 0, 0}, {100, 0, 0}); // along +x: right is -z
    // The point lies (0, 0, -3) from the road. Undoing the yaw of 90 degrees turns that into +3
    // along x, which is the offset to the right.
    SplineProjectionData data = road.GetProjectionData({50, 0, -3});
    EXPECT_NEAR(data.Rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(data.Offset, 3.0f, 1e-3f);
    EXPECT_NEAR(data.Distance, 50.0f, 1e-3f);

    MakeRoad({0, 0, 0}, {0, 50, 100}); // climbs: the pitch does not enter the offset
    // The nearest road point is the middle, (0, 25, 50), which leaves (-2, 0, 0). The yaw of this
    // road is 0, so the offset stays -2 however steep the climb is.
    SplineProjectionData onSlope = road.GetProjectionData({-2, 25, 50});
    EXPECT_NEAR(onSlope.Offset, -2.0f, 1e-3f);
    EXPECT_NEAR(onSlope.Rotation, 0.0f, 1e-3f);
}

TEST_F(RoadServiceTest, TravelClampsToTheEndsAndAppliesOffsetsInTheRoadFrame) {
    MakeRoad({0, 0, 0}, {0, 0, 100});
    auto* object = Engine::GameObject::Create("hero");
    Engine::Transform& transform = object->GetTransform();

    // Distances outside 0 to 100 stop at the ends: -5 becomes percent 0 and 150 becomes percent 1,
    // both exact, hence the comparisons without tolerance.
    road.Travel(transform, -5.0f);
    EXPECT_EQ(road.Percent(), 0.0);
    ExpectNear(transform.Position(), {0, 0, 0});
    road.Travel(transform, 150.0f);
    EXPECT_EQ(road.Percent(), 1.0);
    ExpectNear(transform.Position(), {0, 0, 100});

    road.Travel(transform, 40.0f);
    // This pose, taken without offset or extra rotation, is the reference for the exact
    // comparisons below.
    const Vector3 onRoad = transform.Position();
    const Engine::Quaternion roadRotation = transform.Rotation();
    EXPECT_EQ(road.GetPosition(40.0f), onRoad); // a zero offset is the sample itself
    // The first offset component goes sideways and the second upwards, so at 40 units the point is
    // (2, 1, 40).
    ExpectNear(road.GetPosition(40.0f, {2.0f, 1.0f}), {2, 1, 40});

    // The extra yaw of 90 degrees is added to the road's own rotation and turns forward from +z to
    // +x. The plain travel after it must restore the road's rotation exactly, so turns do not add
    // up from call to call.
    road.Travel(transform, 40.0f, {0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    ExpectNear(transform.Forward(), {1, 0, 0});
    road.Travel(transform, 40.0f);
    EXPECT_EQ(transform.Rotation(), roadRotation);

    auto* body = Engine::GameObject::Create("body")->AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    // The spline position holds the distance first and the side offset second: 60 of 100 units
    // gives percent 0.6, and -1.5 becomes x. The last argument is a yaw in degrees.
    const Engine::SplineSample& sample = road.Travel(*body, SplinePosition(60.0f, -1.5f), 30.0f);
    EXPECT_NEAR(sample.Percent, 0.6, 1e-6);
    ExpectNear(body->Position(), {-1.5f, 0, 60});
    EXPECT_NEAR(Engine::Rotation::ToEuler(body->Rotation()).y, 30.0f, 1e-2f);

    // This first puts the transform 3 units to the side, so that the travel by percent can show it
    // keeps no earlier offset: x must return to 0.
    road.Travel(transform, 10.0f, {3.0f, 0.0f});
    road.TravelToPercent(transform, 1.0);
    ExpectNear(transform.Position(), {0, 0, 100});
    EXPECT_EQ(road.Percent(), 1.0);
    road.TravelToPercent(*body, 0.25);
    ExpectNear(body->Position(), {0, 0, 25});
}

TEST_F(RoadServiceTest, EndPointMovesLengthenTheRoadAndComeBack) {
    Engine::SplineComponent& spline = MakeRoad({0, 0, 0}, {0, 0, 100});
    // The end has to be remembered before it is moved, because the reset below is expected to
    // bring back z 100.
    road.SetLastPosition();
    ExpectNear(road.LastPointPos, {0, 0, 100});
    // Moves add up from the current end: 100 + 20 + 10 gives 130. Distance 120 then lies on the
    // road, whereas after the reset it is clamped to 100 again.
    road.MoveLastPointToNewPosition({0, 0, 20});
    road.MoveLastPointToNewPosition({0, 0, 10});
    EXPECT_NEAR(road.Length(), 130.0f, 1e-3f);
    ExpectNear(road.GetPosition(120.0f), {0, 0, 120});
    ExpectNear(spline.GetPoint(1).Position, {0, 0, 130});

    road.ResetLastPos();
    EXPECT_NEAR(road.Length(), 100.0f, 1e-3f);
    ExpectNear(road.GetPosition(120.0f), {0, 0, 100});
}

TEST_F(RoadServiceTest, RoadsWithoutPointsOrWithoutASplineChangeNothing) {
    // Before any spline: the default sample at percent 0.
    EXPECT_EQ(road.GetDistance(Vector3(1, 2, 3)), 0.0f);
    road.MoveLastPointToNewPosition({0, 0, 5});
    road.ResetLastPos();
    road.SetLastPosition();
    EXPECT_EQ(road.LastPointPos, Vector3(0.0f));

    auto* empty = Engine::GameObject::Create("empty")->AddComponent<Engine::SplineComponent>();
    road.SetSpline(*empty);
    // A value other than zero shows that the calls below leave the field alone; with zeros, an
    // overwrite by a default position would go unnoticed.
    road.LastPointPos = {1, 2, 3};
    road.MoveLastPointToNewPosition({0, 0, 5});
    road.ResetLastPos();
    road.SetLastPosition();
    EXPECT_EQ(empty->PointCount(), 0);
    EXPECT_EQ(road.LastPointPos, Vector3(1, 2, 3));
    EXPECT_EQ(road.Length(), 0.0f);
    EXPECT_EQ(road.GetPosition(10.0f), Vector3(0.0f));
}

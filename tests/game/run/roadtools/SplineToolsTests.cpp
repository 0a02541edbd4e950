/*
 * Checks two helpers that read a finished spline: one places an object at a distance along the
 * road, the other finds the road position nearest to a point and rounds it to even steps. The
 * tracer test uses the fixture's road with its turn, so the offsets can be seen to follow the
 * heading. The projection test builds its own straight road of length 100, where a percentage can
 * be read directly from z.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/run/roadtools/FastSplineTracer.h"
#include "game/run/roadtools/SplineBuilder.h"
#include "game/run/roadtools/SplineProjectionHelper.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineToolsTest : public ::testing::Test {
protected:
    // A straight road 100 long along +z, then a right turn of radius 10.
    SplineToolsTest() {
        Engine::GameObject* road = Engine::GameObject::Create("Road");
        spline = road->AddComponent<Engine::SplineComponent>();
        auto* builder = road->AddComponent<SplineBuilder>();
        builder->_splineComputer = Engine::Handle<Engine::SplineComponent>(spline);
        builder->_segments = {{SplineBuilder::Direction::None, 100}, {SplineBuilder::Direction::Right, 10}};
        // Without this the spline would not have the segments' points. The road then ends at (10,
        // 0, 110), about 115.7 along.
        builder->Rebuild();
    }

    Engine::Runtime runtime;
    Engine::SplineComponent* spline = nullptr;
};

} // namespace

TEST_F(SplineToolsTest, TheTracerPlacesItsObjectByDistanceWithOffsetsInTheRoadsFrame) {
    Engine::GameObject* marker = Engine::GameObject::Create("Marker");
    // A place off the road, so that any move by the tracer shows.
    marker->GetTransform().SetPosition({7, 7, 7});
    auto* tracer = marker->AddComponent<FastSplineTracer>();
    tracer->_spline = Engine::Handle<Engine::SplineComponent>(spline);
    tracer->_positionOffset = {1.5f, 0.5f};
    tracer->_rotationOffset = {0, 90, 0};

    // Distance 0 equals the last distance: nothing moves until it changes.
    runtime.RunFrame();
    // Setting the offsets is not enough to move the object; only a changed distance triggers
    // placement.
    ExpectNear(marker->GetTransform().Position(), {7, 7, 7});

    // Writing the field takes effect on the next frame, whereas SetDistance below places the
    // object at once.
    tracer->_distance = 40;
    runtime.RunFrame();
    // Right of a road heading +z is +x; up is +y.
    ExpectNear(marker->GetTransform().Position(), {1.5f, 0.5f, 40});
    // Facing along the road, then turned 90 degrees in its frame.
    ExpectNear(marker->GetTransform().Rotation() * Engine::Vector3(0, 0, 1), {1, 0, 0});

    // Into the turn's end: the road heads +x, so its right is -z.
    tracer->SetDistance(200);
    ExpectNear(marker->GetTransform().Position(), {10, 0.5f, 110 - 1.5f}, 0.1f);
    // 200 is past the road's end at about 115.7, so the distance is held at the end and the
    // percentage is exactly 1.
    EXPECT_DOUBLE_EQ(tracer->Result().Percent, 1.0);
}

TEST_F(SplineToolsTest, ProjectionFindsTheRoadAndRoundingSnapsHalvesToTheEvenMultiple) {
    Engine::GameObject* road = Engine::GameObject::Create("Straight");
    auto* straight = road->AddComponent<Engine::SplineComponent>(
        Engine::Spline(Engine::SplineType::Linear, 4, {Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 100})}));
    auto* helper = road->AddComponent<SplineProjectionHelper>();
    helper->_spline = Engine::Handle<Engine::SplineComponent>(straight);
    EXPECT_TRUE(helper->IsEnabled());

    const Engine::SplineSample& hit = helper->GetProjection(Engine::Vector3(3, 2, 42));
    // The nearest road point to (3, 2, 42) drops the sideways and upward parts, leaving z = 42,
    // which is 0.42 of the length.
    ExpectNear(hit.Position, {0, 0, 42});
    EXPECT_NEAR(hit.Percent, 0.42, 1e-6);

    struct Case {
        double Percent, Expected;
    };
    // The steps are tenths. 0.25 lies halfway between 0.2 and 0.3 and goes to the even multiple 2,
    // while 0.35 goes up to 4. Rounding halves upwards would give 0.3 for the first.
    for (const Case& c : {Case{0.234, 0.2}, Case{0.25, 0.2}, Case{0.35, 0.4}, Case{0.96, 1.0}}) {
        EXPECT_NEAR(helper->RoundProjection(c.Percent, 10.0f).Percent, c.Expected, 1e-9) << c.Percent;
    }
    // A number instead of a point is taken as the fraction of the road, so 0.5 is z = 50.
    ExpectNear(helper->GetProjection(0.5).Position, {0, 0, 50});
}

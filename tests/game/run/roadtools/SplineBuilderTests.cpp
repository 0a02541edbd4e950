/*
 * Checks how a list of road segments becomes spline points, and how Rebuild writes them to the
 * spline and moves the arena to the road's end. Building starts at the origin heading along +z,
 * and each segment continues from the position and heading that the one before it left. A straight
 * adds one point and a turn adds two. The point and turn calculations are static and tested
 * without a scene, while Rebuild needs the components that the fixture wires together.
 */
#include "game/run/roadtools/SplineBuilder.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/run/level/ArenaViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Game;
using Direction = SplineBuilder::Direction;
using Turn = SplineBuilder::TurnDirection;

namespace {

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineBuilderTest : public ::testing::Test {
protected:
    // The spline and its builder share one object, but the builder still reaches the spline and
    // the arena only through the handles set here.
    SplineBuilderTest() {
        Engine::GameObject* road = Engine::GameObject::Create("Road");
        spline = road->AddComponent<Engine::SplineComponent>();
        builder = road->AddComponent<SplineBuilder>();
        arena = Engine::GameObject::Create("Arena")->AddComponent<SimpleArenaView>();
        builder->_splineComputer = Engine::Handle<Engine::SplineComponent>(spline);
        builder->_arena = Engine::Handle<SimpleArenaView>(arena);
    }

    Engine::Runtime runtime;
    Engine::SplineComponent* spline = nullptr;
    SplineBuilder* builder = nullptr;
    SimpleArenaView* arena = nullptr;
};

} // namespace

TEST_F(SplineBuilderTest, WithoutSegmentsTheRoadIsTheOriginAndTheArenaStandsOnIt) {
    // Moved away first, so that ending at the origin proves Rebuild placed the arena.
    arena->GetTransform().SetPosition({5, 5, 5});
    builder->Rebuild();
    ASSERT_EQ(spline->PointCount(), 1);
    ExpectNear(spline->GetPoint(0).Position, {0, 0, 0});
    ExpectNear(arena->GetTransform().Position(), {0, 0, 0});
}

TEST_F(SplineBuilderTest, AStraightContinuesTheHeadingWithShortTangents) {
    const auto points = SplineBuilder::BuildPoints({{Direction::None, 10}});
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0].Position, {0, 0, 0});
    ExpectNear(points[1].Position, {0, 0, 10});
    // Tangents are absolute positions, not offsets: 0.01 before and after the point at z = 10,
    // along the heading.
    ExpectNear(points[1].Tangent, {0, 0, 9.99f});
    ExpectNear(points[1].Tangent2, {0, 0, 10.01f});
}

TEST_F(SplineBuilderTest, ARightTurnIsAQuarterCircleThroughItsFortyFiveDegreePoint) {
    const std::vector<SplineBuilder::SegmentData> road{{Direction::Right, 10}};
    const auto points = SplineBuilder::BuildPoints(road);
    ASSERT_EQ(points.size(), 3u);
    // The turn's centre is (10, 0, 0). At 45 degrees the point is 10 - 10 cos 45 = 2.93 across and
    // 10 sin 45 = 7.07 along, and k is that 7.07. h is how far the tangents reach on each axis,
    // giving (-0.21, 3.93) before the point and (6.07, 10.21) after it.
    const float k = 7.0710678f, h = 3.1415927f;
    ExpectNear(points[1].Position, {10 - k, 0, k});
    ExpectNear(points[1].Tangent, {10 - k - h, 0, k - h});
    ExpectNear(points[1].Tangent2, {10 - k + h, 0, k + h});
    ExpectNear(points[2].Position, {10, 0, 10});
    // The turn's last point has its incoming tangent on the point itself, so this arm has no
    // length.
    ExpectNear(points[2].Tangent, {10, 0, 10});
    EXPECT_EQ(SplineBuilder::FinalHeading(road), Direction::Right);

    // The straight after it runs along +x.
    const auto longer = SplineBuilder::BuildPoints({{Direction::Right, 10}, {Direction::None, 5}});
    ExpectNear(longer.back().Position, {15, 0, 10});
}

// A segment names the heading to end on, so the turn depends on the heading before it as well:
// Left reached from Front is a different turn from Left reached from Back. Pairs outside the eight
// real quarter turns still give a value instead of failing, including a heading of None.
TEST_F(SplineBuilderTest, TheTurnTableAndItsFallbackForAHeadingKeptOrReversed) {
    struct Case {
        Direction Heading, To;
        Turn Expected;
    };
    for (const Case& c : {Case{Direction::Front, Direction::Left, Turn::FrontLeft},
                          Case{Direction::Front, Direction::Right, Turn::FrontRight},
                          Case{Direction::Back, Direction::Left, Turn::BackLeft},
                          Case{Direction::Back, Direction::Right, Turn::BackRight},
                          Case{Direction::Left, Direction::Front, Turn::LeftFront},
                          Case{Direction::Left, Direction::Back, Turn::LeftBack},
                          Case{Direction::Right, Direction::Front, Turn::RightFront},
                          Case{Direction::Right, Direction::Back, Turn::RightBack},
                          // Kept or reversed headings fall back to FrontLeft (the level sources refuse them).
                          Case{Direction::Front, Direction::Front, Turn::FrontLeft},
                          Case{Direction::Front, Direction::Back, Turn::FrontLeft},
                          Case{Direction::Left, Direction::Right, Turn::FrontLeft},
                          Case{Direction::None, Direction::Left, Turn::FrontLeft}}) {
        EXPECT_EQ(SplineBuilder::GetTurnDirection(c.Heading, c.To), c.Expected)
            << ToString(c.Heading) << " to " << ToString(c.To);
    }
    // Front while heading Front is built as a left quarter turn.
    ExpectNear(SplineBuilder::BuildPoints({{Direction::Front, 10}}).back().Position, {-10, 0, 10});
}

TEST_F(SplineBuilderTest, RebuildWritesAnAveragedBezierRoadAndPutsTheArenaAtItsEndFacingAlongIt) {
    builder->_sampleRate = 24;
    // Traced through: the straight ends at (0, 0, 20), the right turn at (10, 0, 30) heading +x,
    // and the last straight at (25, 0, 30). The points are the origin, one for each straight and
    // two for the turn, five in all.
    builder->_segments = {{Direction::None, 20}, {Direction::Right, 10}, {Direction::None, 15}};
    builder->Rebuild();
    const Engine::Spline& road = spline->GetSpline();
    EXPECT_EQ(road.Type, Engine::SplineType::Bezier);
    EXPECT_EQ(road.SampleRate, 24);
    EXPECT_TRUE(road.AverageDirections);
    EXPECT_EQ(road.Points.size(), 5u);
    ExpectNear(arena->GetTransform().Position(), {25, 0, 30}, 1e-3f);
    // Rotating the +z unit vector gives the direction the arena faces, which must be the road's
    // final +x.
    const Engine::Vector3 forward = arena->GetTransform().Rotation() * Engine::Vector3(0, 0, 1);
    ExpectNear(forward, {1, 0, 0}, 1e-3f);
    // The turn is close to its quarter circle: 20 + 15 plus a quarter of 2 pi 10.
    EXPECT_NEAR(spline->Length(), 35.0 + 3.14159265 * 5.0, 0.1);
}

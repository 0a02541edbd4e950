/*
 * Checks a spline attached to a game object: edits must rebuild its samples, points and queries
 * must follow the object's transform, and a clone must own its data. The fixture builds a straight
 * road of two points, 100 long along local +z, so every expected length and position can be worked
 * out by hand.
 */
#include "engine/spline/SplineComponent.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/spline/SplineTestCurves.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class SplineComponentTest : public ::testing::Test {
protected:
    SplineComponentTest() {
        // Members exist before the constructor body runs, so Runtime is ready when the object is
        // created.
        road = GameObject::Create("Road");
        spline = road->AddComponent<SplineComponent>(Testing::Straight(100.0f));
    }
    Runtime runtime;
    GameObject* road;
    SplineComponent* spline;
};

TEST_F(SplineComponentTest, AttachedSetsSeeEveryRebuild) {
    // Taken once and never fetched again, so the lengths read later prove that the set follows
    // each rebuild.
    SplineSampleSet set = spline->Samples();
    EXPECT_NEAR(set.Length(), 100.0, 1e-4);
    // Move the last point along the road, as the battle does, then put it back.
    std::vector<SplinePoint> points = spline->GetPoints();
    SplinePoint saved = points.back();
    points.back().Position += Vector3(0, 0, 50);
    spline->SetPoints(points);
    EXPECT_NEAR(set.Length(), 150.0, 1e-4);
    EXPECT_NEAR(set.EvaluatePosition(1.0).z, 150.0f, 1e-3f);
    spline->SetPoint(1, saved);
    EXPECT_NEAR(set.Length(), 100.0, 1e-4);
}

TEST_F(SplineComponentTest, PointsAreReadAndWrittenInWorldSpace) {
    road->GetTransform().SetPosition({10, 0, 0});
    road->GetTransform().SetRotation(Rotation::Euler(0, 90, 0)); // the road runs along +x
    // The local end (0, 0, 100) turns to (100, 0, 0) and shifts by 10, giving x = 110; the
    // midpoint likewise is 10 + 50 = 60.
    EXPECT_NEAR(glm::length(spline->GetPoint(1).Position - Vector3(110, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(spline->GetPoint(1, SplineSpace::Local).Position - Vector3(0, 0, 100)), 0.0f, 1e-5f);
    SplineSample s;
    spline->Evaluate(0.5, s); // the move is picked up by the next query
    EXPECT_NEAR(glm::length(s.Position - Vector3(60, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(s.Forward.x, 1.0f, 1e-5f);

    spline->SetPoint(1, SplinePoint(Vector3(10, 0, 50))); // 50 to the left of the start, in world space
    // The world offset of 50 along +z becomes -50 on local x under the turned road.
    EXPECT_NEAR(glm::length(spline->GetPoint(1, SplineSpace::Local).Position - Vector3(-50, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(spline->Length(), 50.0, 1e-3);
    spline->SetPoint(7, SplinePoint(Vector3(0))); // out of range: ignored
    EXPECT_EQ(spline->PointCount(), 2);
}

TEST_F(SplineComponentTest, ProjectsAndTravelsInWorldSpace) {
    road->GetTransform().SetPosition({0, 0, 20});
    SplineSample s;
    // The road starts at z = 20, so the nearest point lies 45 - 20 = 25 along it, a quarter of
    // 100; the sideways 3 doesn't count.
    EXPECT_NEAR(spline->Project({3, 0, 45}, s), 0.25, 1e-6);
    // Travel adds a distance to a fraction: 25 more units lead from 0.25 to 0.5.
    EXPECT_NEAR(spline->Travel(0.25, 25.0), 0.5, 1e-9);
    EXPECT_NEAR(spline->CalculateLength(0.5, 1.0), 50.0, 1e-4);
}

TEST_F(SplineComponentTest, ClonesAreDeepCopies) {
    GameObject* copy = Object::Instantiate(*road);
    auto* other = copy->GetComponent<SplineComponent>();
    ASSERT_NE(other, nullptr);
    SplinePoint p = other->GetPoint(1);
    p.Position.z = 10;
    // Shortens only the clone, to 10. Shared points or samples would show up as a changed length
    // in the original.
    other->SetPoint(1, p);
    EXPECT_NEAR(other->Length(), 10.0, 1e-4);
    EXPECT_NEAR(spline->Length(), 100.0, 1e-4);
    EXPECT_NE(other->Samples().Data(), spline->Samples().Data());
}

} // namespace
} // namespace Engine

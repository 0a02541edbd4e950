/*
 * Checks the spline and single-curve components: evaluation through the object's transform,
 * editing of control points, loops, and adding or removing curves. Points are stored flat, so
 * indexes 0, 3 and 6 are knots and the others are handles. A knot and its neighbouring handles
 * share one mode, which decides how one handle follows the other. Control points are read and set
 * in local space, while GetPoint and GetVelocity answer in world space.
 */
#include "framework/splines/BezierCurve.h"
#include "framework/splines/BezierSpline.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/framework/splines/SplineTestSupport.h"

#include <stdexcept>

using namespace Corvane::Splines::Components;
using Mode = Corvane::Splines::Constants::BezierControlPointMode;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class BezierSplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Spline");
        spline = object->AddComponent<BezierSpline>();
        // Two curves along x, knots at 0, 3, 6.
        spline->SetPoints({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}},
                          {Mode::Free, Mode::Free, Mode::Free});
    }

    Engine::Runtime runtime;
    GameObject* object = nullptr;
    BezierSpline* spline = nullptr;
};

TEST_F(BezierSplineTest, EvaluatesThroughTheObjectTransform) {
    object->GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(7, spline->ControlPointCount());
    EXPECT_EQ(2, spline->CurveCount());
    // The last knot is at local x 6 and the object at x 10. Parameters past either end are
    // clamped, so 3 gives the same point as 1.
    ExpectNearVector({16, 0, 0}, spline->GetPoint(1.0f));
    ExpectNearVector({16, 0, 0}, spline->GetPoint(3.0f));
    ExpectNearVector({10, 0, 0}, spline->GetPoint(-1.0f));
    // With two curves, 0.5 falls on the shared knot at local x 3. The velocity there is 3 * ((4,
    // -1, 0) - (3, 0, 0)) = (3, -3, 0), not multiplied by the number of curves.
    ExpectNearVector({13, 0, 0}, spline->GetPoint(0.5f));
    // The velocity is a direction vector: the object's position is taken out again.
    ExpectNearVector({3, -3, 0}, spline->GetVelocity(0.5f));
    ExpectNearVector(glm::normalize(Vector3(3, -3, 0)), spline->GetDirection(0.5f));
}

TEST_F(BezierSplineTest, MovingAKnotCarriesBothHandles) {
    // The knot moves by (0, 2, 0), and both handles are shifted by the same amount.
    spline->SetControlPoint(3, {3, 2, 0});
    ExpectNearVector({2, 3, 0}, spline->GetControlPoint(2));
    ExpectNearVector({4, 1, 0}, spline->GetControlPoint(4));
    // An end knot has one handle.
    spline->SetControlPoint(0, {0, 0, 1});
    ExpectNearVector({1, 1, 1}, spline->GetControlPoint(1));
    // The spline is open, so moving its first knot leaves the last one alone.
    ExpectNearVector({6, 0, 0}, spline->GetControlPoint(6));
}

TEST_F(BezierSplineTest, MovingPointZeroOfALoopMovesTheLastKnotAndItsHandle) {
    // Closing the loop puts the last knot on the first but leaves handle 5 at (5, -1, 0). The
    // later move by (0, 1, 0) then brings it to (5, 0, 0).
    spline->SetLoop(true);
    ExpectNearVector({0, 0, 0}, spline->GetControlPoint(6));
    spline->SetControlPoint(0, {0, 1, 0});
    ExpectNearVector({0, 1, 0}, spline->GetControlPoint(6));
    ExpectNearVector({5, 0, 0}, spline->GetControlPoint(5));
    ExpectNearVector({1, 2, 0}, spline->GetControlPoint(1));
}

TEST_F(BezierSplineTest, MirroredAndAlignedModesKeepTheOtherHandleInStep) {
    spline->SetControlPointMode(3, Mode::Mirrored);
    EXPECT_EQ(Mode::Mirrored, spline->GetControlPointMode(2));
    EXPECT_EQ(Mode::Mirrored, spline->GetControlPointMode(4));
    spline->SetControlPoint(2, {2, 2, 0});
    // Mirrored means twice the knot minus the moved handle: 2 * (3, 0, 0) - (2, 2, 0) = (4, -2,
    // 0).
    ExpectNearVector({4, -2, 0}, spline->GetControlPoint(4));

    spline->SetControlPointMode(3, Mode::Aligned);
    // Handle 4 is at (4, -2, 0), so the distance is the square root of 5, about 2.24. The moved
    // handle is only 1 away from the knot, which tells Aligned from Mirrored.
    const float distance = glm::length(spline->GetControlPoint(4) - spline->GetControlPoint(3));
    spline->SetControlPoint(2, {3, 1, 0});
    // Opposite direction through the knot, own distance kept.
    ExpectNearVector(Vector3(3, 0, 0) + Vector3(0, -distance, 0), spline->GetControlPoint(4));
}

TEST_F(BezierSplineTest, EndKnotsOfAnOpenSplineIgnoreTheirMode) {
    spline->SetControlPointMode(0, Mode::Mirrored);
    spline->SetControlPoint(1, {1, 5, 0});
    // Handle 5 would be the partner of handle 1 if the spline were a loop; here it must stay put.
    ExpectNearVector({5, -1, 0}, spline->GetControlPoint(5));
}

TEST_F(BezierSplineTest, AddAndRemoveCurves) {
    spline->SetControlPointMode(6, Mode::Mirrored);
    spline->AddCurve();
    ASSERT_EQ(10, spline->ControlPointCount());
    ExpectNearVector({6, 0, 0.6f}, spline->GetControlPoint(9));
    // The new end knot takes over the mode of the old one.
    EXPECT_EQ(Mode::Mirrored, spline->GetControlPointMode(9));
    // The old end knot became an inner knot and its mode now holds.
    ExpectNearVector({7, 1, 0}, spline->GetControlPoint(7));

    // Ten points become seven and then four. One curve is the minimum, so the third call changes
    // nothing.
    spline->RemoveCurve();
    spline->RemoveCurve();
    EXPECT_EQ(4, spline->ControlPointCount());
    spline->RemoveCurve();
    EXPECT_EQ(4, spline->ControlPointCount());
}

TEST_F(BezierSplineTest, AddCurveToALoopClosesItAgain) {
    spline->SetLoop(true);
    spline->AddCurve();
    EXPECT_EQ(10, spline->ControlPointCount());
    ExpectNearVector(spline->GetControlPoint(0), spline->GetControlPoint(9));
}

TEST_F(BezierSplineTest, BadIndexesAndDataAreRefused) {
    EXPECT_THROW(spline->GetControlPoint(7), std::out_of_range);
    EXPECT_THROW(spline->SetControlPoint(-1, {}), std::out_of_range);
    EXPECT_THROW(spline->SetControlPointMode(40, Mode::Free), std::out_of_range);
    // Two points do not make a curve: n curves need 3n + 1 points and n + 1 modes. The next line
    // has enough points but one mode too few.
    EXPECT_THROW(spline->SetPoints({{0, 0, 0}, {1, 0, 0}}, {Mode::Free}), std::invalid_argument);
    EXPECT_THROW(spline->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {Mode::Free}), std::invalid_argument);
    // The refused calls left the earlier points in place.
    EXPECT_EQ(7, spline->ControlPointCount());

    // A newly added spline has no points until Reset or SetPoints gives it some, so evaluating or
    // extending it throws.
    auto* empty = GameObject::Create("Empty")->AddComponent<BezierSpline>();
    EXPECT_THROW(empty->GetPoint(0.5f), std::out_of_range);
    EXPECT_THROW(empty->AddCurve(), std::out_of_range);
    empty->Reset();
    ExpectNearVector({0, 0, 0.8f}, empty->GetPoint(1.0f));
}

TEST(BezierCurveTest, EvaluatesItsFourPointsThroughTheTransform) {
    Engine::Runtime runtime;
    auto* object = GameObject::Create("Curve");
    auto* curve = object->AddComponent<BezierCurve>();
    curve->Reset();
    object->GetTransform().SetPosition({0, 1, 0});
    object->GetTransform().SetLocalScale({2, 2, 2});
    // World points are the local ones scaled by 2 and then raised by 1, so Reset's end points are
    // (1, 0, 0) and (4, 0, 0).
    ExpectNearVector({2, 1, 0}, curve->GetPoint(0));
    ExpectNearVector({8, 1, 0}, curve->GetPoint(1));
    // The local velocity (3, 0, 0) is doubled by the scale, and the object's height of 1 does not
    // enter into it.
    ExpectNearVector({6, 0, 0}, curve->GetVelocity(0.5f));
    ExpectNearVector({1, 0, 0}, curve->GetDirection(0.5f));
}

} // namespace

/*
 * Checks the two-bone solver on bare points, with no runtime or scene. Each test passes shoulder,
 * elbow, hand, target and pole to the solver, then examines the returned joint positions and, in
 * some cases, the rotation deltas. Reachable, too distant, too close and degenerate inputs are
 * covered.
 */
#include "engine/animation/TwoBoneIK.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// An arm pointing straight right from the shoulder: upper 1, lower 1.
const Vector3 Shoulder{0, 0, 0}, Elbow{1, 0, 0}, Hand{2, 0, 0};

TEST(TwoBoneIK, ReachesATargetInReachAndKeepsTheBoneLengths) {
    // The target is sqrt(2), about 1.41, from the shoulder, which is within the reach of 2, so the
    // two unit bones meet at a right angle.
    Vector3 target(1.0f, 0.0f, 1.0f);
    Vector3 pole(0.0f, 0.0f, -5.0f); // elbow bends back
    auto r = TwoBoneIK::Solve(Shoulder, Elbow, Hand, target, pole);
    EXPECT_NEAR(glm::length(r.End - target), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(r.Middle - Shoulder), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(r.End - r.Middle), 1.0f, 1e-4f);
    // The elbow lies on the pole's side of the shoulder-target line.
    Vector3 axis = glm::normalize(target - Shoulder);
    // The shoulder is the origin, so removing the part along the axis leaves the elbow's sideways
    // offset.
    Vector3 side = r.Middle - axis * glm::dot(r.Middle, axis);
    EXPECT_GT(glm::dot(side, glm::normalize(pole - axis * glm::dot(pole, axis))), 0.1f);
    // The deltas carry the bones there.
    Vector3 middle = Shoulder + r.UpperDelta * (Elbow - Shoulder);
    EXPECT_NEAR(glm::length(middle - r.Middle), 0.0f, 1e-5f);
    // LowerDelta applies on top of UpperDelta, to the forearm already turned by the upper bone;
    // swapping them would give another pose.
    EXPECT_NEAR(glm::length(middle + r.LowerDelta * (r.UpperDelta * (Hand - Elbow)) - r.End), 0.0f, 1e-5f);
}

TEST(TwoBoneIK, StretchesTowardsATargetOutOfReach) {
    auto r = TwoBoneIK::Solve(Shoulder, Elbow, Hand, {0, 10, 0}, {0, 0, 1});
    EXPECT_NEAR(r.End.y, 2.0f, 1e-3f);
    // The looser tolerance leaves room for a slight bend at full stretch.
    EXPECT_NEAR(r.Middle.y, 1.0f, 0.02f);
    EXPECT_NEAR(r.End.x, 0.0f, 1e-3f);
}

TEST(TwoBoneIK, FoldsForATargetTooClose) {
    auto r = TwoBoneIK::Solve(Shoulder, Vector3(1, 0, 0), Vector3(1.5f, 0, 0), {0.1f, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(glm::length(r.End - Shoulder), 0.5f, 1e-3f); // upper - lower: folded flat
    EXPECT_NEAR(glm::length(r.Middle - Shoulder), 1.0f, 1e-5f);
    EXPECT_GE(r.Middle.y, 0.0f); // towards the pole
}

TEST(TwoBoneIK, KeepsTheCurrentBendWhenThePoleIsOnTheLine) {
    Vector3 bentElbow(0.5f, 0.5f, 0.0f);
    Vector3 hand(1.0f, 0.0f, 0.0f);
    // The pole lies on the x axis, as does the target, so it gives no sideways direction; the
    // elbow's starting height of 0.5 must decide the side.
    auto r = TwoBoneIK::Solve(Shoulder, bentElbow, hand, {0.8f, 0, 0}, {5, 0, 0});
    EXPECT_GT(r.Middle.y, 0.0f);
    EXPECT_NEAR(glm::length(r.End - Vector3(0.8f, 0, 0)), 0.0f, 1e-3f);
}

TEST(TwoBoneIK, DegenerateBonesChangeNothing) {
    // Shoulder and elbow coincide, so the upper bone has zero length and no direction to rotate.
    auto r = TwoBoneIK::Solve(Shoulder, Shoulder, Hand, {1, 1, 1}, {0, 1, 0});
    EXPECT_EQ(r.UpperDelta, IdentityRotation());
    EXPECT_EQ(r.End, Hand);
}

} // namespace
} // namespace Engine

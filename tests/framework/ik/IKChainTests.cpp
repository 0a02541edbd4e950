/*
 * Tests an inverse kinematics chain that bends a line of bones so the last one reaches a target,
 * with a pole deciding which way the middle bone points. Each test builds bones under a root and
 * constructs the chain from that pose, which fixes the bone lengths and the default target and
 * pole. It then moves the target, the pole or the hierarchy and compares bone positions in world
 * space. Targets are given in the root's space, so a test that moves the root has to convert them.
 */
#include "framework/ik/IKChain.h"

#include "engine/app/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane::IK;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
namespace VM = Engine::VectorMath;

namespace {

// Takes the expected value first and applies the tolerance to each axis separately, not to the
// distance.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class IKChainTest : public ::testing::Test {
protected:
    // A root with a chain of bones under it, each placed at the given world position.
    std::vector<Transform*> MakeChain(const std::vector<Vector3>& positions) {
        // Replaces the fixture's root, so a test that calls this again gets a new, separate
        // hierarchy.
        root = &GameObject::Create("Root")->GetTransform();
        std::vector<Transform*> bones;
        Transform* parent = root;
        for (size_t i = 0; i < positions.size(); ++i) {
            Transform* bone = &GameObject::Create("Bone" + std::to_string(i), parent)->GetTransform();
            // Set in world space after parenting and before the next bone is created, so placing
            // one bone can't drag along another that is already in position.
            bone->SetPosition(positions[i]);
            bones.push_back(bone);
            parent = bone;
        }
        return bones;
    }

    Engine::Runtime runtime;
    IKSolverSettings settings;
    Transform* root = nullptr;
};

TEST_F(IKChainTest, ReachesTargetWithinToleranceKeepingBoneLengths) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    ASSERT_EQ(3u, chain.Bones().size());
    EXPECT_EQ(bones[1], chain.MiddleBone());
    const float upper = VM::Distance(bones[0]->Position(), bones[1]->Position());
    const float lower = VM::Distance(bones[1]->Position(), bones[2]->Position());

    // About 1.50 from the first bone, while the two segments together span about 2.09, so the
    // target is within reach.
    const Vector3 target(0.4f, 1.2f, 0.8f);
    chain.SetTargetPosition(target);

    EXPECT_LT(VM::Distance(target, bones[2]->Position()), 0.01f);
    EXPECT_NEAR(upper, VM::Distance(bones[0]->Position(), bones[1]->Position()), 1e-4f);
    EXPECT_NEAR(lower, VM::Distance(bones[1]->Position(), bones[2]->Position()), 1e-4f);
    // The first bone is the anchor of the chain and must not move during a solve.
    ExpectNear({0, 0, 0}, bones[0]->Position());
    // After a solve the target marks where the last bone is.
    ExpectNear(bones[2]->Position(), chain.TargetPosition);
}

TEST_F(IKChainTest, WorksInTheSpaceOfAMovedAndTurnedRoot) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    // The root moves after the bones were placed, so it carries them along and world and root
    // space no longer agree.
    root->SetPosition({5, 0, 0});
    root->SetRotation(Engine::Rotation::Euler(0, 90, 0));
    IKChain chain(settings, root, bones[0], bones[2]);

    const Vector3 worldTarget = bones[0]->Position() + Vector3(0.3f, 1.4f, -0.5f);
    // Without the conversion the world point would be read as a point in the root's space and the
    // hand would end up elsewhere.
    chain.SetTargetPosition(root->InverseTransformPoint(worldTarget));
    EXPECT_LT(VM::Distance(worldTarget, bones[2]->Position()), 0.01f);
}

TEST_F(IKChainTest, TargetBeyondReachLaysTheChainStraight) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    // The full reach is the sum of the segment lengths, about 2.09, not the straight distance of 2
    // between the first and last bones at rest.
    const float complete = VM::Distance(bones[0]->Position(), bones[1]->Position()) +
                           VM::Distance(bones[1]->Position(), bones[2]->Position());

    chain.SetTargetPosition({10, 0, 0});

    ExpectNear({complete, 0, 0}, bones[2]->Position());
    EXPECT_NEAR(0.0f, bones[1]->Position().y, 1e-4f);
    EXPECT_NEAR(0.0f, bones[1]->Position().z, 1e-4f);
    // The unreachable request reads back as the reached point.
    ExpectNear({complete, 0, 0}, chain.TargetPosition);
}

TEST_F(IKChainTest, SolvingAtTheRestTargetAndPoleKeepsTheRestPose) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    const std::vector<Vector3> rest = {bones[0]->Position(), bones[1]->Position(), bones[2]->Position()};

    // Feeding the current target back must cause no drift: the pose the chain was built from is
    // already a solution.
    chain.SetTargetPosition(chain.TargetPosition);

    for (int i = 0; i < 3; ++i) ExpectNear(rest[i], bones[i]->Position());
}

TEST_F(IKChainTest, PoleTurnsTheMiddleBoneIntoItsPlane) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    const Vector3 end = bones[2]->Position();

    chain.SetPolePosition({0, 1, -3});

    // The elbow swung to the pole's side around the shoulder-hand line; the hand stayed.
    EXPECT_LT(bones[1]->Position().z, -0.25f);
    EXPECT_NEAR(0.0f, bones[1]->Position().x, 1e-3f);
    ExpectNear(end, bones[2]->Position(), 1e-3f);

    chain.SetPolePosition({3, 1, 0});
    EXPECT_GT(bones[1]->Position().x, 0.25f);
    EXPECT_NEAR(0.0f, bones[1]->Position().z, 1e-3f);
}

TEST_F(IKChainTest, TwoBoneChainPointsItsSegmentAtTheTarget) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0}});
    IKChain chain(settings, root, bones[0], bones[1]);
    ASSERT_EQ(2u, chain.Bones().size());
    // With two bones the first one counts as the middle.
    EXPECT_EQ(bones[0], chain.MiddleBone());

    chain.SetTargetPosition({0, 0, 0.5f});
    // The target is 0.5 away but the segment is 1 long, so only the direction can be met and the
    // tip lands beyond the target.
    ExpectNear({0, 0, 1}, bones[1]->Position());
}

TEST_F(IKChainTest, StraightChainTakesItsDefaultPoleFromTheMiddleBoneAxis) {
    struct Case {
        bool reversePole;
        Vector3 expected;
    };
    // A straight chain has no bend to take a direction from, so the pole lies 1 away from the
    // middle bone along its z axis: behind it by default, in front when reversed.
    for (const Case& c : {Case{false, {0, 1, -1}}, Case{true, {0, 1, 1}}}) {
        auto bones = MakeChain({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
        IKChain chain(settings, root, bones[0], bones[2], c.reversePole);
        ExpectNear(c.expected, chain.PolePosition);
    }
}

TEST_F(IKChainTest, BentChainTakesItsPoleOutFromTheBend) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 1}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    // Both segments are this long: each spans 1 in y and 1 in z. The pole lies that far beyond the
    // middle bone, away from the line joining the ends, at z of about 2.41.
    const float length = std::sqrt(2.0f);
    ExpectNear({0, 1, 1 + length}, chain.PolePosition);
}

TEST_F(IKChainTest, LongHierarchyKeepsTheTenBonesNearestTheLastBone) {
    std::vector<Vector3> positions;
    for (int i = 0; i < 13; ++i) positions.push_back({0, static_cast<float>(i), 0});
    auto bones = MakeChain(positions);
    IKChain chain(settings, root, bones[0], bones[12]);

    // Of bones 0 to 12 the last ten are kept, so the chain starts at bone 3 even though bone 0 was
    // passed as the first.
    ASSERT_EQ(10u, chain.Bones().size());
    EXPECT_EQ(bones[3], chain.Bones().front().Get());
    EXPECT_EQ(bones[12], chain.Bones().back().Get());
}

TEST_F(IKChainTest, ConstraintKeepsTheRequestedTargetAndTheLastBoneRotation) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    bones[2]->SetRotation(Engine::Rotation::Euler(0, 45, 0));
    IKChain chain(settings, root, bones[0], bones[2]);
    const Vector3 kept = bones[2]->Position();
    const auto keptRotation = bones[2]->Rotation();
    // Has to come before the root moves, because it records where the target is now.
    chain.CacheConstraintTargetPosition();

    // The root moves away; the target stays where it was in the world, now out of reach.
    root->SetPosition({0, -5, 0});
    chain.ApplyConstraintTargetPosition();

    // The kept point (0, 2, 0) is (0, 7, 0) seen from the moved root, far beyond the reach of
    // about 2.09. Unlike after SetTargetPosition, the target keeps the requested point and not the
    // reached one.
    ExpectNear(root->InverseTransformPoint(kept), chain.TargetPosition);
    EXPECT_LT(Engine::Rotation::Angle(keptRotation, bones[2]->Rotation()), 0.01f);
}

TEST_F(IKChainTest, CachedTargetFollowsTheLastBone) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    // Writing the field directly doesn't solve, so the target sits 0.5 above the last bone, which
    // stays at (0, 2, 0).
    chain.TargetPosition = {0, 2.5f, 0};
    chain.CacheTargetPosition();
    bones[0]->SetPosition({1, 0, 0});
    chain.RestoreTargetPosition();
    // Moving the first bone shifts the last one to (1, 2, 0), and the cached offset of 0.5 in y is
    // applied from there.
    ExpectNear({1, 2.5f, 0}, chain.TargetPosition);
}

TEST_F(IKChainTest, ChainWithDestroyedBonesIsInvalidAndIgnoresSolves) {
    auto bones = MakeChain({{0, 0, 0}, {0, 1, 0.3f}, {0, 2, 0}});
    IKChain chain(settings, root, bones[0], bones[2]);
    EXPECT_TRUE(chain.IsValid());
    // Destroying the root takes the bones under it along, so the fixture's root pointer and the
    // bones list must not be used after this.
    Engine::Object::DestroyImmediate(&root->GetGameObject());
    EXPECT_FALSE(chain.IsValid());
    // These calls pass if they return without touching the destroyed bones; there is no result to
    // compare.
    chain.SetTargetPosition({1, 1, 1});
    chain.ResetPivots();
}

} // namespace

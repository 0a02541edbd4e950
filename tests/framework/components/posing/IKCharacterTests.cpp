/*
 * Poses a small humanoid through an IK rig and compares bone transforms before and after its
 * pivots are moved or rotated. SetUp creates the bones, passes the filled skeleton to the rig and
 * calls Initialize, which builds the chains and records the pose that ApplyZeroPose returns to.
 * Pivot positions are relative to a root transform that depends on the pivot, so world points are
 * converted before they are set. A chain with ConstraintEnabled holds its hand or foot in place
 * while its parents move: the legs start that way, the arms do not. The last test needs no rig and
 * checks the static pivot tables.
 */
#include "framework/components/posing/IKCharacter.h"
#include "framework/components/posing/IKPivotConstants.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using namespace Corvane::IK;
using Bone = IKSkeleton::Bone;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
namespace VM = Engine::VectorMath;

namespace {

// The tolerance applies to each axis alone, so with the default of 0.001 two points may be up to
// about 0.0017 apart and still pass.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

float AngleBetween(const Quaternion& a, const Quaternion& b) { return Engine::Rotation::Angle(a, b); }

// A small humanoid standing at the origin: knees and elbows slightly bent, facing +z.
class IKCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = GameObject::Create("Character");
        Add(Bone::Pelvis, std::nullopt, {0, 1, 0});
        Add(Bone::Stomach, Bone::Pelvis, {0, 1.2f, 0});
        Add(Bone::Chest, Bone::Stomach, {0, 1.4f, 0.03f});
        Add(Bone::Neck, Bone::Chest, {0, 1.6f, 0});
        Add(Bone::Head, Bone::Neck, {0, 1.7f, 0});
        Add(Bone::HeadEnd, Bone::Head, {0, 1.9f, 0});
        // The first pass builds the left side at negative x, the second its mirror image: the
        // hands end up at x -0.7 and 0.7.
        for (float side : {-1.0f, 1.0f}) {
            const bool left = side < 0;
            Add(left ? Bone::ClavicleLeft : Bone::ClavicleRight, Bone::Chest, {0.05f * side, 1.55f, 0});
            Add(left ? Bone::ArmLeft : Bone::ArmRight, left ? Bone::ClavicleLeft : Bone::ClavicleRight,
                {0.2f * side, 1.55f, 0});
            // The elbow lies 0.15 behind the line from shoulder to hand. Each half of the arm is
            // about 0.29 long, 0.58 in all, against a reach of 0.5, so the elbow has room to swing
            // while the hand stays.
            Add(left ? Bone::ForearmLeft : Bone::ForearmRight, left ? Bone::ArmLeft : Bone::ArmRight,
                {0.45f * side, 1.55f, -0.15f});
            Add(left ? Bone::HandLeft : Bone::HandRight, left ? Bone::ForearmLeft : Bone::ForearmRight,
                {0.7f * side, 1.55f, 0});
            Add(left ? Bone::ThighLeft : Bone::ThighRight, Bone::Pelvis, {0.1f * side, 0.95f, 0});
            // The knee is only 0.05 forward: thigh and calf add up to about 0.856 while hip and
            // ankle are 0.85 apart, so the leg is almost stretched and has next to no slack for
            // raising the pelvis.
            Add(left ? Bone::CalfLeft : Bone::CalfRight, left ? Bone::ThighLeft : Bone::ThighRight,
                {0.1f * side, 0.5f, 0.05f});
            Add(left ? Bone::FootLeft : Bone::FootRight, left ? Bone::CalfLeft : Bone::CalfRight,
                {0.1f * side, 0.1f, 0});
            Add(left ? Bone::ToeLeft : Bone::ToeRight, left ? Bone::FootLeft : Bone::FootRight,
                {0.1f * side, 0.0f, 0.1f});
        }
        // The skeleton must be filled before this line, since the rig is given it on creation.
        rig = character->AddComponent<IKCharacter>(skeleton);
        rig->Initialize();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a half-built rig.
        ASSERT_TRUE(rig->IsValid());
    }

    void Add(Bone bone, std::optional<Bone> parent, const Vector3& position) {
        // A parent has to be added before its children. For a bone not yet in the map, operator[]
        // would insert a null pointer, and the child would silently be created without its parent.
        Transform* parentTransform = parent ? bones[*parent] : &character->GetTransform();
        Transform* t = &GameObject::Create("bone", parentTransform)->GetTransform();
        // Set in world space after parenting, so the coordinates in SetUp are absolute and not
        // offsets from the parent bone.
        t->SetPosition(position);
        bones[bone] = t;
        skeleton.SetBone(bone, t);
    }

    Engine::Runtime runtime;
    GameObject* character = nullptr;
    std::map<Bone, Transform*> bones;
    IKSkeleton skeleton;
    IKCharacter* rig = nullptr;
};

TEST_F(IKCharacterTest, InitializeWithMissingBonesLogsAndBuildsNothing) {
    Engine::LogCapture log;
    // A copy, so the fixture's skeleton keeps its right calf. The second copy below relies on that
    // to be valid.
    IKSkeleton partial = skeleton;
    partial.SetBone(Bone::CalfRight, nullptr);
    auto* broken = GameObject::Create("Broken")->AddComponent<IKCharacter>(partial);
    broken->Initialize();
    // Matched as it is written in the log, so rewording the message breaks this test.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Skeleton should contains all bones!"));
    EXPECT_FALSE(broken->IsValid());
    EXPECT_EQ(nullptr, broken->SpineChain());
    // Toes, fingers and thumbs are optional.
    IKSkeleton noToes = skeleton;
    noToes.SetBone(Bone::ToeLeft, nullptr);
    EXPECT_TRUE(noToes.IsValid());
}

TEST_F(IKCharacterTest, BuildsTheSixChainsWithTheirRoots) {
    EXPECT_EQ(bones[Bone::Pelvis], rig->SpineChain()->RootTransform());
    EXPECT_EQ(bones[Bone::Chest], rig->HeadChain()->RootTransform());
    EXPECT_EQ(bones[Bone::ClavicleLeft], rig->ArmLeftChain()->RootTransform());
    EXPECT_EQ(3u, rig->ArmRightChain()->Bones().size());
    EXPECT_TRUE(rig->LegLeftChain()->ConstraintEnabled);
    EXPECT_TRUE(rig->LegRightChain()->ConstraintEnabled);
    EXPECT_FALSE(rig->ArmLeftChain()->ConstraintEnabled);

    // The root decides the space a pivot's position is given in: the character for the pelvis, the
    // clavicle for an arm pole. The head pivot has no root and answers null.
    EXPECT_EQ(&character->GetTransform(), rig->GetPivotRootTransform(IKPivot::Pelvis));
    EXPECT_EQ(bones[Bone::ClavicleRight], rig->GetPivotRootTransform(IKPivot::ArmPoleRight));
    EXPECT_EQ(nullptr, rig->GetPivotRootTransform(IKPivot::Head));
    ExpectNear(rig->HeadChain()->TargetPosition, rig->GetPivotPosition(IKPivot::HeadEnd));
    ExpectNear(rig->LegLeftChain()->PolePosition, rig->GetPivotPosition(IKPivot::LegPoleLeft));
    ExpectNear({0, 1, 0}, rig->GetPivotPosition(IKPivot::Pelvis));
    // The chest pivot has no position of its own and reads as zero, although its bone stands at
    // height 1.4.
    ExpectNear({0, 0, 0}, rig->GetPivotPosition(IKPivot::Chest));
}

TEST_F(IKCharacterTest, LoweringThePelvisKeepsTheFeetPlantedAndBendsTheKnees) {
    const Vector3 footLeft = bones[Bone::FootLeft]->Position();
    const Vector3 footRight = bones[Bone::FootRight]->Position();
    const Quaternion footLeftRotation = bones[Bone::FootLeft]->Rotation();

    // Hip to ankle shrinks from 0.85 to 0.75. With the foot held, the unchanged thigh and calf
    // lengths push the knee out to about z 0.21, from 0.05 at rest, well past the 0.1 checked
    // below.
    rig->SetPivotPosition(IKPivot::Pelvis, {0, 0.9f, 0});

    ExpectNear({0, 0.9f, 0}, bones[Bone::Pelvis]->LocalPosition(), 1e-6f);
    ExpectNear(footLeft, bones[Bone::FootLeft]->Position(), 0.01f);
    ExpectNear(footRight, bones[Bone::FootRight]->Position(), 0.01f);
    EXPECT_LT(AngleBetween(footLeftRotation, bones[Bone::FootLeft]->Rotation()), 0.01f);
    // The knees move further forward, toward their poles.
    EXPECT_GT(bones[Bone::CalfLeft]->Position().z, 0.1f);
    EXPECT_GT(bones[Bone::CalfRight]->Position().z, 0.1f);
}

TEST_F(IKCharacterTest, RotatingTheChestCarriesTheHandsUnlessTheArmsAreConstrained) {
    // Multiplied on the left, so the turn is about the world's y axis. The hand is about 0.7 from
    // that axis, and 25 degrees would carry it roughly 0.3, clearly more than the 0.1 asked for
    // below.
    const Quaternion turned = Engine::Rotation::Euler(0, 25, 0) * bones[Bone::Chest]->Rotation();
    const Vector3 hand = bones[Bone::HandLeft]->Position();

    rig->SetPivotRotation(IKPivot::Chest, turned);
    EXPECT_GT(VM::Distance(hand, bones[Bone::HandLeft]->Position()), 0.1f);

    // Back to rest before the arms are constrained, so that the position to be held is the one
    // already stored in hand.
    rig->ApplyZeroPose();
    ExpectNear(hand, bones[Bone::HandLeft]->Position(), 1e-4f);
    rig->ArmLeftChain()->ConstraintEnabled = true;
    rig->ArmRightChain()->ConstraintEnabled = true;
    const Vector3 handRight = bones[Bone::HandRight]->Position();

    rig->SetPivotRotation(IKPivot::Chest, turned);
    ExpectNear(hand, bones[Bone::HandLeft]->Position(), 0.01f);
    ExpectNear(handRight, bones[Bone::HandRight]->Position(), 0.01f);
    // Holding the hands must not be paid for by the chest: it still has to reach the full turn.
    EXPECT_LT(AngleBetween(turned, bones[Bone::Chest]->Rotation()), 0.01f);
}

TEST_F(IKCharacterTest, DraggingTheArmPoleSwingsTheElbowAndLeavesTheHand) {
    const Vector3 hand = bones[Bone::HandLeft]->Position();
    const Vector3 elbow = bones[Bone::ForearmLeft]->Position();
    Transform* space = rig->GetPivotRootTransform(IKPivot::ArmPoleLeft);

    // The world point lies above the middle of the left arm, whose ends are at x -0.2 and -0.7. It
    // is converted because this pivot's position is kept in clavicle space. The elbow, so far
    // behind the arm, should swing upward.
    rig->SetPivotPosition(IKPivot::ArmPoleLeft, space->InverseTransformPoint({-0.45f, 2.5f, 0}));

    ExpectNear(hand, bones[Bone::HandLeft]->Position(), 0.01f);
    const Vector3 swung = bones[Bone::ForearmLeft]->Position();
    EXPECT_GT(swung.y, elbow.y + 0.03f);
    // It swung around the shoulder-hand line: same distance from the shoulder.
    const Vector3 shoulder = bones[Bone::ArmLeft]->Position();
    EXPECT_NEAR(VM::Distance(shoulder, elbow), VM::Distance(shoulder, swung), 1e-3f);
}

TEST_F(IKCharacterTest, ZeroPoseRestoresThePoseRecordedByInitialize) {
    std::map<Bone, Quaternion> rest;
    // Local rotations, so that each bone is compared for itself and an error in a parent is not
    // counted again in its children.
    for (auto& [bone, t] : bones) rest[bone] = t->LocalRotation();

    // Three kinds of edit, a body move, a limb target and a plain bone rotation, so the reset has
    // to undo each of them.
    rig->SetPivotPosition(IKPivot::Pelvis, {0.1f, 0.8f, 0});
    rig->SetPivotPosition(IKPivot::HandRight, rig->GetPivotPosition(IKPivot::HandRight) + Vector3(0, 0.2f, 0.1f));
    rig->SetPivotLocalRotation(IKPivot::Head, Engine::Rotation::Euler(20, 0, 0));

    rig->ApplyZeroPose();
    ExpectNear({0, 1, 0}, bones[Bone::Pelvis]->LocalPosition(), 1e-6f);
    for (auto& [bone, t] : bones) EXPECT_LT(AngleBetween(rest[bone], t->LocalRotation()), 0.01f);
    // The pivot's stored position must be reset along with the bones. Otherwise the next solve
    // would pull the hand back to the old target.
    ExpectNear(rig->GetPivotPosition(IKPivot::HandRight),
               bones[Bone::ClavicleRight]->InverseTransformPoint(bones[Bone::HandRight]->Position()));
}

TEST_F(IKCharacterTest, RotationOfAPivotWithoutABoneDoesNothing) {
    // This skeleton has no finger bones, and Unknown stands for no pivot. Both setters must return
    // quietly, and the getters below fall back to zero and to the identity rotation.
    rig->SetPivotRotation(IKPivot::FingersLeft_1, Engine::Rotation::Euler(0, 90, 0));
    rig->SetPivotLocalRotation(IKPivot::Unknown, Engine::Rotation::Euler(0, 90, 0));
    EXPECT_FALSE(rig->HasPivot(IKPivot::ThumbRight_2));
    ExpectNear({0, 0, 0}, rig->GetPivotTransformPosition(IKPivot::FingersRight_1));
    EXPECT_LT(AngleBetween(Engine::IdentityRotation(), rig->GetPivotTransformRotation(IKPivot::Unknown)), 1e-4f);
    // A pole is a pivot although no bone was added for it, so HasPivot does not simply ask for a
    // bone.
    EXPECT_TRUE(rig->HasPivot(IKPivot::ArmPoleLeft));
}

TEST_F(IKCharacterTest, AffectedBonesFollowTheConstraints) {
    auto count = [&](IKPivot pivot, IKTransformMode mode) { return rig->GetAffectedBones(pivot, mode).size(); };
    // Pelvis, then both constrained legs.
    auto pelvisSet = rig->GetAffectedBones(IKPivot::Pelvis, IKTransformMode::Moving);
    // Fatal on purpose, because the next lines index into the list. Seven is the pelvis plus three
    // bones for each of two legs.
    ASSERT_EQ(7u, pelvisSet.size());
    EXPECT_EQ(bones[Bone::Pelvis], pelvisSet[0].Get());
    EXPECT_EQ(bones[Bone::ThighLeft], pelvisSet[1].Get());
    EXPECT_EQ(3u, count(IKPivot::ArmPoleLeft, IKTransformMode::Moving));
    EXPECT_EQ(3u, count(IKPivot::Neck, IKTransformMode::Moving));
    EXPECT_EQ(0u, count(IKPivot::Head, IKTransformMode::Moving));
    // With free arms a turning clavicle needs no solving, hence zero bones. Once the left arm is
    // constrained below, its three bones are counted.
    EXPECT_EQ(0u, count(IKPivot::ClavicleLeft, IKTransformMode::Rotation));
    EXPECT_EQ(1u, count(IKPivot::Chest, IKTransformMode::Rotation));

    rig->ArmLeftChain()->ConstraintEnabled = true;
    EXPECT_EQ(3u, count(IKPivot::ClavicleLeft, IKTransformMode::Rotation));
    EXPECT_EQ(4u, count(IKPivot::Stomach, IKTransformMode::Rotation));
    // Fits the pelvis, six leg bones and the three of the left arm. The right arm is still free
    // and adds nothing.
    EXPECT_EQ(10u, count(IKPivot::Pelvis, IKTransformMode::Rotation));
}

TEST_F(IKCharacterTest, SelectionMirroringAndCenter) {
    // An empty selection gives the origin, not a division by a count of zero.
    ExpectNear({0, 0, 0}, rig->GetPivotsCenter());

    rig->SelectWithChildren(IKPivot::Stomach);
    // Fits the chest and the 21 children the tables give it. The named pivot is not selected
    // itself, as the toe below also shows by leaving the selection empty.
    EXPECT_EQ(22u, rig->SelectedPivots().size());
    rig->SelectedPivots().clear();
    rig->SelectWithChildren(IKPivot::ToeLeft);
    EXPECT_TRUE(rig->SelectedPivots().empty());

    rig->SelectedPivots() = {IKPivot::HandLeft, IKPivot::HeadEnd, IKPivot::FingersLeft_1};
    // The mean of the hand (-0.7, 1.55) and the head end (0, 1.9). The finger has no bone here and
    // is left out of the count as well: dividing by three would give x -0.23.
    ExpectNear({-0.35f, 1.725f, 0}, rig->GetPivotsCenter());

    EXPECT_FALSE(rig->EnableMirroring());
    rig->SwitchMirroring();
    rig->SwitchSelectionLock();
    EXPECT_TRUE(rig->EnableMirroring());
    EXPECT_TRUE(rig->LockSelection());
}

TEST(IKPivotConstantsTest, Tables) {
    using C = IKPivotConstants;
    EXPECT_EQ(IKPivot::HandRight, C::GetMirroredPivot(IKPivot::HandLeft));
    EXPECT_EQ(IKPivot::ToeLeft, C::GetMirroredPivot(IKPivot::ToeRight));
    // Unknown means that there is no mirrored pivot. It is the answer for the pelvis on the
    // midline, but also for poles and fingers, which do have a left and a right.
    EXPECT_EQ(IKPivot::Unknown, C::GetMirroredPivot(IKPivot::ArmPoleLeft));
    EXPECT_EQ(IKPivot::Unknown, C::GetMirroredPivot(IKPivot::FingersLeft_2));
    EXPECT_EQ(IKPivot::Unknown, C::GetMirroredPivot(IKPivot::Pelvis));

    // Fewer than the chest's 21, so the pelvis list cannot be the whole body below the spine's
    // root; the spine's subtree is not carried over into it.
    EXPECT_EQ(8u, C::GetPivotChildren(IKPivot::Pelvis).size());
    EXPECT_EQ(21u, C::GetPivotChildren(IKPivot::Chest).size());
    EXPECT_EQ(IKPivot::Chest, C::GetPivotChildren(IKPivot::Stomach).front());
    EXPECT_EQ(8u, C::GetPivotChildren(IKPivot::ClavicleRight).size());
    EXPECT_EQ(2u, C::GetPivotChildren(IKPivot::FingersLeft_1).size());
    EXPECT_TRUE(C::GetPivotChildren(IKPivot::HandRight).size() == 5);
    EXPECT_TRUE(C::GetPivotChildren(IKPivot::HeadEnd).empty());

    // Order counts in the comparison: from the hip down. The pole and the limb's own end pivot
    // must both lead to this same list.
    const std::vector<IKPivot> leg = {IKPivot::ThighRight, IKPivot::CalfRight, IKPivot::FootRight};
    EXPECT_EQ(leg, C::GetLimbChildren(IKPivot::LegPoleRight));
    EXPECT_EQ(leg, C::GetLimbChildren(IKPivot::FootRight));
    EXPECT_TRUE(C::GetLimbChildren(IKPivot::Chest).empty());
}

} // namespace

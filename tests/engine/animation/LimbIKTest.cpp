#include "engine/animation/LimbIK.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// An arm of unit bones pointing right from the shoulder at the origin; the grip in front.
class LimbIKTest : public ::testing::Test {
protected:
    LimbIKTest() {
        GameObject* body = GameObject::Create("Body");
        upper = &GameObject::Create("UpperArm", &body->GetTransform())->GetTransform();
        lower = &GameObject::Create("Forearm", upper)->GetTransform();
        lower->SetLocalPosition({1, 0, 0});
        hand = &GameObject::Create("Hand", lower)->GetTransform();
        hand->SetLocalPosition({1, 0, 0});
        grip = &GameObject::Create("Grip")->GetTransform();
        grip->SetPosition({1, 0, 1});
        grip->SetRotation(Rotation::Euler(0, 45, 0));
        ik = body->AddComponent<LimbIK>();
        ik->Upper = upper;
        ik->Lower = lower;
        ik->End = hand;
        ik->Target = grip;
    }
    Runtime runtime;
    Transform *upper, *lower, *hand, *grip;
    LimbIK* ik;
};

TEST_F(LimbIKTest, FullWeightsPutTheHandOnTheGrip) {
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(hand->Position() - grip->Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(hand->Rotation(), grip->Rotation()), 0.0f, 0.1f);
    EXPECT_NEAR(glm::length(lower->Position()), 1.0f, 1e-4f); // bones keep their lengths
}

TEST_F(LimbIKTest, ZeroWeightsLeaveTheArmAlone) {
    ik->PositionWeight = 0.0f;
    ik->RotationWeight = 0.0f;
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(hand->Position() - Vector3(2, 0, 0)), 0.0f, 1e-5f);
    // Snapping and releasing: back to 0 after a solve restores the arm's own pose.
    ik->PositionWeight = ik->RotationWeight = 1.0f;
    runtime.RunFrame();
    ik->PositionWeight = ik->RotationWeight = 0.0f;
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(hand->Position() - Vector3(2, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(LimbIKTest, APartialWeightDoesNotCreepFrameAfterFrame) {
    ik->PositionWeight = 0.5f;
    ik->RotationWeight = 0.0f;
    runtime.RunFrame();
    Vector3 first = hand->Position();
    runtime.RunFrames(5);
    EXPECT_NEAR(glm::length(hand->Position() - first), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(first - Vector3(1.5f, 0, 0.5f)), 0.0f, 1e-3f); // halfway to the grip
}

TEST_F(LimbIKTest, ADestroyedTargetReleasesTheArm) {
    runtime.RunFrame();
    Object::Destroy(&grip->GetGameObject());
    runtime.RunFrame(); // destroyed at the end of this frame
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(hand->Position() - Vector3(2, 0, 0)), 0.0f, 1e-4f);
}

} // namespace
} // namespace Engine

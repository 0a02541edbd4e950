/*
 * Checks how an Animator turns triggers and direct Play calls into state changes, on a runtime
 * that moves 0.1 s a frame. The fixture builds a gun with a child barrel and a two-state
 * controller anew for each test. The tests then give the animator an order, run frames where
 * needed, and read back the state, its normalised time or the barrel's position. A trigger takes
 * effect when a frame runs, while Play shows its result before one does.
 */
#include "engine/animation/Animator.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A gun: "Idle" loops; the trigger "recall" plays a 0.25 s recoil and returns to "Idle".
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        runtime.SetFrameDelta(0.1);
        gun = GameObject::Create("Gun");
        GameObject::Create("Barrel", &gun->GetTransform());
        auto controller = std::make_shared<AnimatorController>();
        auto idle = AnimationClip::Create("idle", 1.0f);
        idle->Animate("Barrel", ClipProperty::LocalPosition, [](float) { return Vector3(0); });
        auto recoil = AnimationClip::Create("recoil", 0.25f, WrapMode::Once);
        // The curve is fed normalised time, not seconds: 0.1 s into the 0.25 s clip the barrel
        // stands at z = -0.4.
        recoil->Animate("Barrel", ClipProperty::LocalPosition, [](float t) { return Vector3(0, 0, -t); });
        controller->AddState("Idle", idle);
        controller->AddTriggeredState("recall", recoil, "Idle", 0.0f);
        controller->DefaultState = "Idle";
        animator = gun->AddComponent<Animator>();
        animator->SetController(controller);
    }
    int CurrentHash() { return animator->GetCurrentAnimatorStateInfo().ShortNameHash; }

    Runtime runtime;
    GameObject* gun;
    Animator* animator;
};

TEST_F(AnimatorTest, TriggersEnterTheirStateAndReturnAtTheEnd) {
    runtime.RunFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetTrigger("recall");
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("recall")));
    // One frame both enters the state and advances it, so the recoil is already at 0.1 / 0.25 =
    // 0.4 when it is read.
    runtime.RunFrame();
    EXPECT_EQ(CurrentHash(), Animator::StringToHash("recall"));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("recall"))); // used up
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_FLOAT_EQ(info.Length, 0.25f);
    EXPECT_NEAR(info.NormalizedTime, 0.4f, 1e-5f);
    EXPECT_FALSE(info.Loop);
    EXPECT_NEAR(gun->GetTransform().Find("Barrel")->LocalPosition().z, -0.4f, 1e-5f);
    // These frames bring the recoil to 0.3 s, past its 0.25 s end; the return to "Idle" is looked
    // for one frame later.
    runtime.RunFrames(2);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 1.0f);
    runtime.RunFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSet) {
    animator->SetTrigger("jump");
    runtime.RunFrames(3);
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("jump")));
    animator->ResetTrigger("jump");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("jump")));
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnce) {
    animator->Play("recall", -1, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("recall"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f, 1e-6f);
    EXPECT_FALSE(animator->IsInTransition());
    // An unknown state name logs a warning and leaves the current state in place, instead of
    // throwing.
    LogCapture log;
    animator->Play("Fly");
    EXPECT_TRUE(log.Contains(LogType::Warning, "no state \"Fly\""));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("recall"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).ShortNameHash, 0); // one layer only
}

TEST_F(AnimatorTest, HashesAreStableAndDistinct) {
    EXPECT_EQ(Animator::StringToHash("recall"), Animator::StringToHash(std::string("recall")));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
    EXPECT_NE(Animator::StringToHash(""), Animator::StringToHash("Idle"));
}

} // namespace
} // namespace Engine

/*
 * Checks how a clip player poses a small rig over time. The fixture builds a fresh three-object
 * hierarchy, puts the player on its root and adds two one-second clips. The tests then start
 * clips, run frames of 0.1 s and read the result back from the transforms or the clip state.
 * Covered are fading, adding clips, sampling by hand, unscaled time and cloning.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A character of primitives: Hero / Body / ArmLeft.
class ClipPlayerTest : public ::testing::Test {
protected:
    // The clips hold the arm at a constant 90 or 0 degrees, so during a fade the angle depends on
    // the blend weights alone and not on clip time. Track paths start below the object that owns
    // the player, which is why they omit Hero.
    ClipPlayerTest() {
        runtime.SetFrameDelta(0.1);
        hero = GameObject::Create("Hero");
        body = GameObject::Create("Body", &hero->GetTransform());
        arm = GameObject::Create("ArmLeft", &body->GetTransform());
        player = hero->AddComponent<ClipPlayer>();
        auto raise = AnimationClip::Create("Raise", 1.0f);
        raise->Keys("Body/ArmLeft", ClipProperty::LocalEuler, {{0.0f, {0, 0, 90}}, {1.0f, {0, 0, 90}}});
        auto lower = AnimationClip::Create("Lower", 1.0f);
        lower->Keys("Body/ArmLeft", ClipProperty::LocalEuler, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}});
        lower->Animate("Body", ClipProperty::LocalPosition, [](float t) { return Vector3(0, t, 0); });
        // This path matches no object in the rig. Tests that play Lower therefore also require
        // that an unresolved track leaves the other tracks working.
        lower->Animate("Missing/Part", ClipProperty::LocalScale, [](float) { return Vector3(2); });
        player->AddClip(raise);
        player->AddClip(lower);
    }
    float ArmAngle() { return Rotation::Angle(arm->GetTransform().LocalRotation(), IdentityRotation()); }

    Runtime runtime;
    GameObject *hero, *body, *arm;
    ClipPlayer* player;
};

TEST_F(ClipPlayerTest, CrossFadePosesTheRigFrameByFrame) {
    player->Play("Lower");
    runtime.RunFrame();
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);
    // One 0.1 s frame brings the clip to t = 0.1, and the track returns t as the height.
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.1f, 1e-5f);

    // Each frame adds 0.1 / 0.4 = 0.25 to the fade, so it completes on the fourth of the five
    // frames.
    player->Play("Raise", 0.4f);
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i) {
        runtime.RunFrame();
        angles.push_back(ArmAngle());
    }
    // Weights 0.25, 0.5, 0.75, 1, 1: the arm turns through the blend to 90 degrees.
    EXPECT_NEAR(angles[1], 45.0f, 0.5f);
    EXPECT_LT(angles[0], angles[1]);
    EXPECT_LT(angles[1], angles[2]);
    EXPECT_NEAR(angles[3], 90.0f, 1e-2f);
    EXPECT_NEAR(angles[4], 90.0f, 1e-2f);
    // Only Lower moved the body; once Lower left the blend the body stays where it was left.
    float y = body->GetTransform().LocalPosition().y;
    runtime.RunFrame();
    // Exact equality is intended: a value that is no longer written must not drift at all.
    EXPECT_EQ(body->GetTransform().LocalPosition().y, y);
}

TEST_F(ClipPlayerTest, PlayingAClipAddsItOnce) {
    auto wave = AnimationClip::Create("Wave", 0.5f);
    wave->Animate("Body", ClipProperty::LocalScale, [](float) { return Vector3(2); });
    // References are kept so that their addresses can show whether the second call reused the
    // state.
    ClipState& first = player->Play(wave);
    ClipState& again = player->Play(wave, 0.2f);
    EXPECT_EQ(&first, &again);
    runtime.RunFrame();
    EXPECT_EQ(body->GetTransform().LocalScale(), Vector3(2));
}

TEST_F(ClipPlayerTest, SamplePosesWithoutMovingTime) {
    ClipState& state = player->Play("Lower");
    state.SetNormalizedTime(0.5f);
    // No frame is run here, so the pose can only come from this call: half of a one-second clip
    // gives a height of 0.5.
    player->Sample();
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(state.NormalizedTime(), 0.5f, 1e-6f);
}

TEST_F(ClipPlayerTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    player->Play("Lower");
    // A scale of 0 makes the scaled delta 0, so clip time stays exactly 0 until the player is
    // switched to unscaled time.
    Time::SetTimeScale(0.0f);
    runtime.RunFrame();
    EXPECT_EQ(player->Current()->Time(), 0.0f);
    player->UseUnscaledTime = true;
    runtime.RunFrame();
    EXPECT_NEAR(player->Current()->Time(), 0.1f, 1e-5f);
}

TEST_F(ClipPlayerTest, AClonePlaysTheSameClipsOnItsOwnRig) {
    player->Transitions().DefaultFade = 0.0f;
    GameObject* clone = Object::Instantiate(*hero);
    auto* copy = clone->GetComponent<ClipPlayer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasClip("Raise"));
    EXPECT_FALSE(copy->IsPlaying());
    copy->CrossFade("Raise");
    runtime.RunFrame();
    Transform* cloneArm = clone->GetTransform().Find("Body/ArmLeft");
    ASSERT_NE(cloneArm, nullptr);
    EXPECT_NEAR(Rotation::Angle(cloneArm->LocalRotation(), IdentityRotation()), 90.0f, 1e-2f);
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f); // the original rig is untouched
}

} // namespace
} // namespace Engine

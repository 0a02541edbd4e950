/*
 * Pins down the arithmetic of ClipMixer: how weights move during a fade, how weighted clips
 * combine into one pose, and when a clip counts as ended. The fixture's clips hold one part still,
 * so a blended position reflects the weights alone and not any motion within a clip. Tests start
 * clips with Play, CrossFade or PlaySequence, step the clock with Advance, then read the clip
 * states or the evaluated pose. The last two tests use no mixer and check the transition table and
 * keyed curves by themselves.
 */
#include "engine/animation/ClipMixer.h"

#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A clip holding one part at a constant position (and yaw, when given).
std::shared_ptr<AnimationClip> Hold(const std::string& name, Vector3 position, float length = 1.0f,
                                    WrapMode wrap = WrapMode::Loop, float yaw = 0.0f) {
    auto clip = AnimationClip::Create(name, length, wrap);
    clip->Animate("Body", ClipProperty::LocalPosition, [position](float) { return position; });
    clip->Animate("Body", ClipProperty::LocalEuler, [yaw](float) { return Vector3(0, yaw, 0); });
    return clip;
}

class ClipMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.AddClip(Hold("Idle", {0, 0, 0}));
        mixer.AddClip(Hold("Run", {10, 0, 0}, 1.0f, WrapMode::Loop, 90.0f));
        mixer.AddClip(Hold("Jump", {0, 10, 0}, 0.3f, WrapMode::Once));
        mixer.AddClip(Hold("Die", {0, -1, 0}, 0.5f, WrapMode::ClampForever));
    }
    float W(const char* name) { return mixer.GetState(name)->Weight(); }
    // The fixture's clips all drive the same part, so its pose is entry 0. Position is an optional
    // read without a check, so a clip must be playing when this is called.
    Vector3 BodyPosition() { return *mixer.Evaluate().at(0).Position; }
    ClipMixer mixer;
};

TEST_F(ClipMixerTest, CrossFadeMovesWeightsAtAFixedSpeed) {
    mixer.Play("Idle");
    mixer.Play("Run", 0.5f);
    struct Step {
        float Dt, Idle, Run;
    };
    // A 0.5 s fade moves weights by 2 per second. The steps add up: 0.1 s gives Run 0.2, 0.25 s
    // gives 0.5, 0.45 s gives 0.9 and 0.5 s gives 1. The zero step changes nothing, and the last
    // one shows that weights stop at 0 and 1.
    for (const Step& s : {Step{0.0f, 1.0f, 0.0f}, Step{0.1f, 0.8f, 0.2f}, Step{0.15f, 0.5f, 0.5f}, Step{0.2f, 0.1f, 0.9f},
                          Step{0.05f, 0.0f, 1.0f}, Step{1.0f, 0.0f, 1.0f}}) {
        mixer.Advance(s.Dt);
        EXPECT_NEAR(W("Idle"), s.Idle, 1e-5f);
        EXPECT_NEAR(W("Run"), s.Run, 1e-5f);
    }
    EXPECT_FALSE(mixer.GetState("Idle")->Enabled());
    EXPECT_EQ(mixer.Current(), mixer.GetState("Run"));
}

TEST_F(ClipMixerTest, TheBlendFollowsTheWeights) {
    mixer.Play("Idle");
    mixer.Play("Run", 1.0f);
    mixer.Advance(0.2f);
    EXPECT_NEAR(glm::length(BodyPosition() - Vector3(2, 0, 0)), 0.0f, 1e-5f);
    mixer.Advance(0.3f);
    const PartPose& pose = mixer.Evaluate().at(0);
    EXPECT_NEAR(Rotation::Angle(*pose.Rotation, Rotation::Euler(0, 45, 0)), 0.0f, 0.1f);
    EXPECT_FALSE(pose.Scale.has_value()); // no clip animates the scale
}

TEST_F(ClipMixerTest, AnInterruptedFadeStaysNormalised) {
    mixer.Play("Idle");
    mixer.Play("Run", 0.5f);
    mixer.Advance(0.25f); // Idle 0.5, Run 0.5
    mixer.Play("Jump", 0.5f);
    mixer.Advance(0.125f); // Idle 0.25, Run 0.25, Jump 0.25
    EXPECT_NEAR(W("Jump"), 0.25f, 1e-5f);
    // The three weights are equal but sum to 0.75, so the blend has to divide by that sum: x is 10
    // * 0.25 / 0.75 = 3.33, not 2.5.
    Vector3 expected = (Vector3(0, 0, 0) + Vector3(10, 0, 0) + Vector3(0, 10, 0)) / 3.0f;
    EXPECT_NEAR(glm::length(BodyPosition() - expected), 0.0f, 1e-4f);
}

TEST_F(ClipMixerTest, ImmediatePlayStopsTheOthers) {
    mixer.Play("Idle");
    mixer.Play("Run", 0.5f);
    mixer.Advance(0.1f);
    mixer.Play("Die");
    EXPECT_EQ(W("Die"), 1.0f);
    EXPECT_FALSE(mixer.GetState("Idle")->Enabled());
    EXPECT_FALSE(mixer.GetState("Run")->Enabled());
}

TEST_F(ClipMixerTest, PlayRestartsOnlyAStoppedClip) {
    ClipState& run = mixer.Play("Run");
    mixer.Advance(0.4f);
    mixer.Play("Run", 0.2f);
    EXPECT_NEAR(run.Time(), 0.4f, 1e-6f); // already playing: keeps its time
    // Play without a fade stops Run at once, which is why the next Play rewinds it to 0.
    mixer.Play("Idle");
    mixer.Play("Run", 0.2f);
    EXPECT_EQ(run.Time(), 0.0f);
    EXPECT_THROW(mixer.Play("Fly"), std::out_of_range);
}

TEST_F(ClipMixerTest, ClipEndsByWrapMode) {
    ClipState& run = mixer.Play("Run");
    run.Speed = 2.0f;
    mixer.Advance(0.75f);
    // At double speed 0.75 s covers 1.5 lengths; a looping clip counts on past 1 and does not end.
    EXPECT_NEAR(run.NormalizedTime(), 1.5f, 1e-5f);
    EXPECT_TRUE(run.IsPlayingAndNotEnded());

    ClipState& die = mixer.Play("Die");
    mixer.Advance(0.4f);
    EXPECT_TRUE(die.IsPlayingAndNotEnded());
    mixer.Advance(0.2f);
    EXPECT_FALSE(die.IsPlayingAndNotEnded());
    EXPECT_TRUE(die.Enabled()); // holds its last pose
    // After 0.6 s of a 0.5 s clip the time is held at the end, so this reads 1 and not 1.2.
    EXPECT_EQ(die.NormalizedTime(), 1.0f);

    ClipState& jump = mixer.Play("Jump");
    mixer.Advance(0.31f);
    EXPECT_FALSE(jump.IsPlayingAndNotEnded());
    EXPECT_FALSE(jump.Enabled());
}

TEST_F(ClipMixerTest, SequencePlaysTheSecondClipWhenTheFirstEnds) {
    mixer.Play("Idle");
    mixer.PlaySequence("Jump", "Run", 0.1f);
    mixer.Advance(0.2f);
    EXPECT_EQ(mixer.Current()->Name(), "Jump");
    mixer.Advance(0.15f);
    EXPECT_EQ(mixer.Current()->Name(), "Run");
    // Jump ended at 0.3 s, but the 0.05 s left over in that step does not count towards Run's
    // fade.
    EXPECT_NEAR(W("Run"), 0.0f, 1e-6f); // fades in from here
    mixer.Advance(0.05f);
    EXPECT_NEAR(W("Run"), 0.5f, 1e-5f);

    // A later Play cancels the queued clip.
    mixer.PlaySequence("Jump", "Die", 0.0f);
    mixer.Play("Idle");
    // Far longer than Jump's 0.3 s, so a clip still queued would have taken over by now.
    mixer.Advance(1.0f);
    EXPECT_EQ(mixer.Current()->Name(), "Idle");
}

TEST_F(ClipMixerTest, CrossFadeTakesItsDurationFromTheTable) {
    mixer.Transitions.DefaultFade = 0.4f;
    mixer.Transitions.Set("Idle", "Run", 0.1f);
    mixer.Play("Idle");
    mixer.CrossFade("Run");
    mixer.Advance(0.05f);
    EXPECT_NEAR(W("Run"), 0.5f, 1e-5f);
    mixer.CrossFade("Idle"); // no entry: the default, from Idle's weight of 0.5
    // The default 0.4 s fade moves weights by 2.5 per second, so 0.1 s adds 0.25 to the 0.5 Idle
    // already had.
    mixer.Advance(0.1f);
    EXPECT_NEAR(W("Idle"), 0.75f, 1e-5f);
    EXPECT_NEAR(W("Run"), 0.25f, 1e-5f);
}

TEST_F(ClipMixerTest, StopClearsEverything) {
    mixer.Play("Run");
    mixer.Stop();
    EXPECT_FALSE(mixer.IsPlaying());
    EXPECT_EQ(mixer.Current(), nullptr);
    // After a stop, either no poses at all or a first pose without a position is accepted.
    EXPECT_FALSE(mixer.Evaluate().empty() ? false : mixer.Evaluate()[0].Position.has_value());
}

TEST(ClipTransitions, FirstMatchWins) {
    ClipTransitions t;
    t.DefaultFade = 0.25f;
    t.Set("A", "B", 0.1f);
    t.SetToAny("A", 0.4f);
    t.SetFromAny("B", 0.3f);
    // A to B fits all three entries and takes the exact one, which was also set first.
    EXPECT_FLOAT_EQ(t.Fade("A", "B"), 0.1f);
    EXPECT_FLOAT_EQ(t.Fade("A", "C"), 0.4f);
    EXPECT_FLOAT_EQ(t.Fade("C", "B"), 0.3f);
    EXPECT_FLOAT_EQ(t.Fade("C", "D"), 0.25f);
    EXPECT_FLOAT_EQ(t.Fade("", "B"), 0.3f); // nothing played yet
}

TEST(AnimationClip, KeysInterpolateLinearly) {
    auto clip = AnimationClip::Create("Wave", 2.0f);
    // The keys are given out of order and must come out sorted. Between them the value is linear
    // (0.75 lies halfway from 30 to 90, giving 60), and outside them the nearest end key holds.
    clip->Keys("Arm", ClipProperty::LocalEuler, {{1.0f, {0, 0, 90}}, {0.0f, {0, 0, 0}}, {0.5f, {0, 0, 30}}});
    const auto& curve = clip->Channels().at(0).Evaluate;
    EXPECT_FLOAT_EQ(curve(-1.0f).z, 0.0f);
    EXPECT_FLOAT_EQ(curve(0.25f).z, 15.0f);
    EXPECT_FLOAT_EQ(curve(0.75f).z, 60.0f);
    EXPECT_FLOAT_EQ(curve(2.0f).z, 90.0f);
}

} // namespace
} // namespace Engine

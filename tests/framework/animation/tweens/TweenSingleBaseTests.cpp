/*
 * Checks how a single tween turns a time into a ratio and the ratio into an applied value. The
 * delays are subtracted first, the rest is divided into cycles and gives the raw ratio, and easing
 * or a curve then shapes what is applied. A ratio equal to the previous one is dropped, so the
 * recorded list can be shorter than the list of updates.
 */
#include "TweenTestFixture.h"

#include "framework/animation/Easing.h"
#include "framework/animation/tweens/TweenSingleBase.h"

#include "engine/curves/AnimationCurve.h"

#include <vector>

using Corvane::Animation::DataTypes::Easing;
using Corvane::Animation::DataTypes::EasingType;
using namespace TweenTesting;

namespace {

class TweenSingleBaseTest : public TweenTest {
protected:
    RecordingTween* tween = object->AddComponent<RecordingTween>();
};

TEST_F(TweenSingleBaseTest, DelayAndCyclesShapeTheRawRatio) {
    tween->SetTimings(1.0f, 0.25f);
    tween->SetCycles(2);
    EXPECT_FLOAT_EQ(tween->GetDuration(), 2.25f);
    struct Case {
        float Time;
        float Ratio;
    };
    // After the 0.25 delay each cycle lasts one second, so time 1.75 is 1.5 cycles and gives 0.5.
    // Times outside the range are held at 0 and 1, and the very end gives 1 instead of wrapping to
    // 0 as the inner cycle border does.
    const Case cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f},  {0.25f, 0.0f}, {0.75f, 0.5f}, {1.0f, 0.75f},
        {1.25f, 0.0f}, // the second cycle starts
        {1.75f, 0.5f}, {2.0f, 0.75f}, {2.25f, 1.0f}, {100.0f, 1.0f},
    };
    for (const Case& c : cases) {
        tween->UpdateTime(c.Time);
        EXPECT_FLOAT_EQ(tween->NormalizedTime(), c.Ratio) << c.Time;
    }
}

TEST_F(TweenSingleBaseTest, GroupDelayAddsToTheDelay) {
    tween->SetTimings(2.0f, 0.5f);
    tween->GroupDelay = 1.0f;
    EXPECT_FLOAT_EQ(tween->GetDuration(), 3.5f);
    tween->UpdateTime(1.5f);
    EXPECT_FLOAT_EQ(tween->NormalizedTime(), 0.0f);
    // Both delays add up to 1.5, so one of the two seconds has passed.
    tween->UpdateTime(2.5f);
    EXPECT_FLOAT_EQ(tween->NormalizedTime(), 0.5f);
}

TEST_F(TweenSingleBaseTest, AnUnchangedRatioAppliesNothing) {
    tween->SetTimings(1.0f, 0.5f);
    // The ratio is (0.75 - 0.5) / 1 = 0.25, and the repeated call has nothing new to apply.
    tween->UpdateTime(0.75f);
    tween->UpdateTime(0.75f);
    // Every time before the delay is the same ratio 0.
    tween->UpdateTime(0.0f);
    tween->UpdateTime(0.25f);
    tween->UpdateTime(0.4f);
    EXPECT_EQ(tween->Applied, (std::vector<float>{0.25f, 0.0f}));
}

TEST_F(TweenSingleBaseTest, TheFirstUpdateAlwaysApplies) {
    tween->SetTimings(1.0f, 0.0f);
    // Ratio 0 must not be taken for unchanged here, or the target would keep whatever value it had
    // before the tween.
    tween->UpdateTime(0.0f);
    EXPECT_EQ(tween->Applied, std::vector<float>{0.0f});
}

TEST_F(TweenSingleBaseTest, ZeroDurationJumpsToTheEndAtTheDelay) {
    // With no duration there is nothing to divide by: the ratio is 0 before the delay and 1 from
    // the delay on.
    tween->SetTimings(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(tween->GetDuration(), 0.5f);
    tween->UpdateTime(0.25f);
    tween->UpdateTime(0.5f);
    EXPECT_EQ(tween->Applied, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(TweenSingleBaseTest, RewindsLeaveExactEndsAlthoughTheEasingOvershoots) {
    tween->SetTimings(1.0f, 0.3f);
    tween->SetEasing(EasingType::BackOut);
    tween->SetValue(10.0f, 20.0f);
    // The raw ratio is about 0.47, where BackOut is already above 1. Applied holds the eased
    // ratio, and GetValue maps it onto 10 to 20 without clamping.
    tween->UpdateTime(0.77f);
    EXPECT_GT(tween->GetValue(tween->Applied.back()), 20.0f); // on the way: past the end
    tween->RewindToEnd();
    // Compared exactly, although the delay of 0.3 has no exact float form, so rounding in the
    // subtraction must not leave the end short.
    EXPECT_EQ(tween->GetValue(tween->Applied.back()), 20.0f);
    tween->RewindToStart();
    EXPECT_FLOAT_EQ(tween->GetValue(tween->Applied.back()), 10.0f); // BackOut(0) is 0 up to float rounding
}

TEST_F(TweenSingleBaseTest, EasingAndCurveAreReadOnceAtTheFirstUpdate) {
    tween->SetTimings(1.0f, 0.0f);
    tween->SetEasing(EasingType::QuadIn);
    tween->UpdateTime(0.5f);
    tween->SetEasing(EasingType::Linear);
    tween->UpdateTime(0.25f);
    // QuadIn gives 0.25 and 0.0625. Had the later switch to Linear counted, the second entry would
    // be 0.25.
    EXPECT_EQ(tween->Applied, (std::vector<float>{Easing::QuadIn(0.5f), Easing::QuadIn(0.25f)}));

    RecordingTween* curved = object->AddComponent<RecordingTween>();
    curved->SetTimings(1.0f, 0.0f);
    curved->SetEasing(EasingType::Curve);
    curved->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f));
    curved->UpdateTime(0.5f);
    curved->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    curved->UpdateTime(1.0f);
    // The first curve gives 3 x ratio, so its end is 3; the replacement would have given 1. Curve
    // values above 1 are passed on unclamped.
    EXPECT_EQ(curved->Applied, (std::vector<float>{1.5f, 3.0f}));
}

TEST_F(TweenSingleBaseTest, CyclesRunWhateverTheEasing) {
    tween->SetTimings(0.5f, 0.0f);
    tween->SetCycles(3);
    tween->SetEasing(EasingType::QuadOut);
    EXPECT_FLOAT_EQ(tween->GetDuration(), 1.5f);
    // 1.25 / 0.5 is 2.5 cycles, so the third cycle is halfway. NormalizedTime stays the raw ratio,
    // while Applied has the eased one.
    tween->UpdateTime(1.25f);
    EXPECT_FLOAT_EQ(tween->NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(tween->Applied.back(), Easing::QuadOut(0.5f));
}

TEST_F(TweenSingleBaseTest, PlaybackFlagIsAnEditorSwitch) {
    EXPECT_FALSE(tween->IsPlaybackAvailable());
    tween->SetPlaybackEnabled();
    EXPECT_TRUE(tween->IsPlaybackAvailable());
    tween->SetPlaybackDisabled();
    EXPECT_FALSE(tween->IsPlaybackAvailable());
}

TEST_F(TweenSingleBaseTest, PlayedWithADelayTheValueWaitsThenRuns) {
    tween->SetTimings(0.5f, 0.5f);
    Frame(0.25);
    host->StartCoroutine(tween->AnimationCoroutine());
    // The delay and the duration make one second, which is four frames of 0.25.
    for (int i = 0; i < 4; ++i) Frame(0.25);
    // Times 0, 0, 0.25, 0.5, 0.75, 1: the ratio stays 0 through the delay, then climbs.
    EXPECT_EQ(tween->Applied, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

} // namespace

/*
 * Checks the playback that all tweens share, with a tween that only records what it is handed. A
 * coroutine on the host announces the start, applies the first time, moves on by each frame's
 * length and finishes with the exact end time and the callback. The tween sits on an object of its
 * own, so it can be destroyed while the host lives on.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/Tween.h"

#include "engine/routines/Routine.h"

#include <vector>

using Corvane::Animation::Base::Tween;
using namespace TweenTesting;

namespace {

// Records the times it is handed and its play-through starts.
class TimeTween : public Engine::Behaviour<TimeTween, Tween> {
public:
    // Returned by GetDuration and set directly by the tests; 0 makes a play finish inside the
    // start call.
    float Duration = 1.0f;
    int Starts = 0;
    // Keeps repeated times as well, so that double applications stay visible.
    std::vector<float> Times;

    void UpdateTime(float time) override { Times.push_back(time); }
    float GetDuration() override { return Duration; }
    Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }

protected:
    void OnStartPlaying() override { ++Starts; }
};

class TweenPlaybackTest : public TweenTest {
protected:
    TimeTween* tween = Engine::GameObject::Create("tween")->AddComponent<TimeTween>();
    int completed = 0;
    std::function<void()> onComplete = [this] { ++completed; };

    // The size is asserted first because the loop indexes the recorded times; on a mismatch the
    // helper returns before reading past their end.
    void ExpectTimes(const std::vector<float>& expected) {
        ASSERT_EQ(tween->Times.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(tween->Times[i], expected[i], 1e-6f) << i;
    }
};

TEST_F(TweenPlaybackTest, ForwardPlayAppliesZeroTwiceThenEndsWithTheDurationAndTheCallbackInOneFrame) {
    Frame(0.4);
    Engine::RoutineHandle handle = host->StartCoroutine(tween->AnimationCoroutine(onComplete));
    EXPECT_EQ(tween->Starts, 1);
    ExpectTimes({0.0f, 0.0f});
    Frame(0.4);
    Frame(0.4);
    ExpectTimes({0.0f, 0.0f, 0.4f, 0.8f});
    EXPECT_EQ(completed, 0);
    Frame(0.4);
    // The third frame would bring the time to 1.2, but the last value handed over is the duration
    // itself.
    ExpectTimes({0.0f, 0.0f, 0.4f, 0.8f, 1.0f});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenPlaybackTest, BackwardPlayRunsFromTheDurationDownToZero) {
    Frame(0.4);
    Engine::RoutineHandle handle = host->StartCoroutine(tween->ReversedAnimationCoroutine(onComplete));
    ExpectTimes({1.0f, 1.0f});
    Frame(0.4);
    Frame(0.4);
    Frame(0.4);
    // The last step would go from 0.2 to -0.2 and is held at 0.
    ExpectTimes({1.0f, 1.0f, 0.6f, 0.2f, 0.0f});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenPlaybackTest, ZeroDurationCompletesInsideTheStartCall) {
    tween->Duration = 0.0f;
    Frame(0.4);
    Engine::RoutineHandle forward = host->StartCoroutine(tween->AnimationCoroutine(onComplete));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(forward.IsRunning());
    ExpectTimes({0.0f, 0.0f});

    // Cleared so that the backward play is compared on its own; with a duration of 0 its first and
    // last times are 0 too.
    tween->Times.clear();
    Engine::RoutineHandle backward = host->StartCoroutine(tween->ReversedAnimationCoroutine(onComplete));
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(backward.IsRunning());
    ExpectTimes({0.0f, 0.0f});

    // Without a callback as well.
    EXPECT_FALSE(host->StartCoroutine(tween->AnimationCoroutine()).IsRunning());
}

TEST_F(TweenPlaybackTest, PlaysOnUnscaledTimeWhileTheGameIsPaused) {
    // Scaled time stands still from here, so only a play that uses unscaled frame lengths can
    // reach its end.
    Engine::Time::SetTimeScale(0.0f);
    Frame(0.5);
    host->StartCoroutine(tween->AnimationCoroutine(onComplete));
    Frame(0.5);
    Frame(0.5);
    ExpectTimes({0.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenPlaybackTest, RewindsApplyTheFirstAndTheLastFrame) {
    tween->Duration = 2.5f;
    tween->RewindToEnd();
    tween->RewindToStart();
    ExpectTimes({2.5f, 0.0f});
    // A rewind only applies a time and does not count as the start of a play-through.
    EXPECT_EQ(tween->Starts, 0);
}

TEST_F(TweenPlaybackTest, StoppingTheHostStopsThePlayWhereItIs) {
    Frame(0.25);
    Engine::RoutineHandle handle = host->StartCoroutine(tween->AnimationCoroutine(onComplete));
    Frame(0.25);
    host->StopCoroutine(handle);
    Frame(0.25);
    // The frame after the stop adds no time, and the tween is neither moved to its end nor
    // reported as complete.
    ExpectTimes({0.0f, 0.0f, 0.25f});
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenPlaybackTest, DestroyingTheTweenEndsAPlayHostedElsewhereQuietly) {
    Frame(0.25);
    Engine::RoutineHandle handle = host->StartCoroutine(tween->AnimationCoroutine(onComplete));
    // The host still owns the routine, so the play itself has to notice that its tween is gone.
    // The test must not touch the tween after this.
    Engine::Object::Destroy(&tween->GetGameObject());
    Frame(0.25);
    Frame(0.25);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(completed, 0);
}

} // namespace

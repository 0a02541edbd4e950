/*
 * Drives coroutine and task tweens frame by frame and compares the values they hand to their
 * actions. A test usually runs a frame first, because starting a tween performs its first step
 * inside the start call and counts the delta of the current frame. Later frames add their deltas
 * until progress is capped at 1. The fixture's recorder collects the values in one list, which
 * tests clear between runs. Other cases cover cancellation, destroyed targets, a frozen time scale
 * and throwing actions.
 */
#include "framework/animation/Tweener.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/animation/Easing.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/framework/animation/FrameTestFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;

namespace {

// Stands in for the UI toolkit's canvas group: anything with SetAlpha can be faded.
class FadeGroup : public Engine::Behaviour<FadeGroup> {
public:
    void SetAlpha(float alpha) {
        Alpha = alpha;
        ++Calls;
    }
    // Starts between the two fade ends, so a fade that applies nothing cannot pass for one that
    // reached 0 or 1.
    float Alpha = 0.5f;
    int Calls = 0;
};

class TweenerTest : public AnimationTesting::FrameTest {
protected:
    std::vector<float> calls;
    Tweener::FloatAction record = [this](float value) { calls.push_back(value); };
};

TEST_F(TweenerTest, ProgressCountsOneFrameAtTheFirstStepAndEndsOneFrameAfterReachingOne) {
    Frame(0.4);
    // Progress runs 0.4 in this call, then 0.8, then 1.2 capped to 1. The routine is still waiting
    // after that last value and needs one more frame to finish.
    Engine::RoutineHandle handle = host->StartCoroutine(Tweener::Tween(1.0f, record));
    EXPECT_EQ(calls, std::vector<float>{0.4f});
    Frame(0.4);
    Frame(0.4);
    EXPECT_EQ(calls, (std::vector<float>{0.4f, 0.8f, 1.0f}));
    EXPECT_TRUE(handle.IsRunning());
    Frame(0.4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenerTest, LoopsOverGivenFrameDeltas) {
    struct Case {
        float TotalTime;
        std::vector<double> Deltas; // the first frame's delta counts at the start call
        std::vector<float> Expected;
    };
    const Case cases[] = {
        {1.0f, {0.25, 0.5, 0.5, 0.5}, {0.25f, 0.75f, 1.0f}},
        {1.0f, {2.0, 2.0}, {1.0f}}, // one frame longer than the whole tween: one call, p = 1
        {0.5f, {0.1, 0.0, 0.2, 0.3, 0.1}, {0.2f, 0.2f, 0.6f, 1.0f}},
    };
    // In the third case elapsed time is 0.1, 0.1, 0.3 and 0.6 of 0.5 seconds, giving 0.2, 0.2, 0.6
    // and a capped 1. A zero delta still calls the action, and the last delta in each case only
    // lets the routine finish.
    for (const Case& c : cases) {
        calls.clear();
        Frame(c.Deltas[0]);
        Engine::RoutineHandle handle = host->StartCoroutine(Tweener::Tween(c.TotalTime, record));
        for (std::size_t i = 1; i < c.Deltas.size(); ++i) Frame(c.Deltas[i]);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // counter.
        ASSERT_EQ(calls.size(), c.Expected.size()) << c.TotalTime;
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_FLOAT_EQ(calls[i], c.Expected[i]) << i;
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(TweenerTest, EasedValuesOvershootAndEndExactly) {
    Frame(0.1);
    host->StartCoroutine(Tweener::TweenValue(10.0f, 20.0f, 1.0f, &Easing::BackOut, record));
    for (int i = 0; i < 12; ++i) Frame(0.1);
    ASSERT_FALSE(calls.empty());
    EXPECT_GT(*std::max_element(calls.begin(), calls.end()), 20.0f);
    // Exact equality, unlike the overshoot check: the last step must land on the end value without
    // rounding error.
    EXPECT_EQ(calls.back(), 20.0f);

    calls.clear();
    host->StartCoroutine(Tweener::TweenValue(10.0f, 20.0f, 0.5f, record));
    for (int i = 0; i < 6; ++i) Frame(0.1);
    EXPECT_FLOAT_EQ(calls.front(), 12.0f);
    EXPECT_EQ(calls.back(), 20.0f);

    calls.clear();
    // The current delta of 0.1 is half the duration, so the first value is 1. The curve's own end
    // of 2 is passed on unclamped.
    host->StartCoroutine(Tweener::Tween(0.2f, Engine::AnimationCurve::Linear(0, 0, 1, 2), record));
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(calls, (std::vector<float>{1.0f, 2.0f}));

    calls.clear();
    // At p = 0.5 this curve already yields 1, so the start call alone gives 0 + 10 x 1 = 10.
    host->StartCoroutine(Tweener::TweenValue(0.0f, 10.0f, 0.2f, Engine::AnimationCurve::Linear(0, 0, 1, 2), record));
    EXPECT_EQ(calls, std::vector<float>{10.0f});
}

TEST_F(TweenerTest, NonPositiveDurationAppliesTheEndStateOnceAndEndsAtOnce) {
    Frame(0.1);
    // NaN compares false with everything, so a plain "total <= 0" check would miss it. It must
    // behave like zero: one call with the end state and no frame needed.
    for (float total : {0.0f, -1.0f, std::nanf("")}) {
        calls.clear();
        Engine::RoutineHandle handle = host->StartCoroutine(Tweener::TweenValue(3.0f, 7.0f, total, record));
        EXPECT_EQ(calls, std::vector<float>{7.0f}) << total;
        EXPECT_FALSE(handle.IsRunning());

        calls.clear();
        Engine::Task<> task = Tweener::TweenAsync(total, record);
        EXPECT_EQ(calls, std::vector<float>{1.0f});
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    FadeGroup* group = object->AddComponent<FadeGroup>();
    host->StartCoroutine(Tweener::TweenAlphaToOne(*group, 0.0f));
    EXPECT_EQ(group->Alpha, 1.0f);
    host->StartCoroutine(Tweener::TweenAlphaToZeroUnscaled(*group, 0.0f));
    EXPECT_EQ(group->Alpha, 0.0f);
    int updates = 0;
    host->StartCoroutine(Tweener::UpdateDuringTime(0.0f, [&] { ++updates; }));
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenerTest, FadesEndOnTheirEndAlpha) {
    FadeGroup* group = object->AddComponent<FadeGroup>();
    Frame(0.3);
    host->StartCoroutine(Tweener::TweenAlphaToZero(*group, 1.0f));
    // The fade starts from a fixed 1, not from the group's current 0.5: 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(group->Alpha, 0.7f);
    for (int i = 0; i < 4; ++i) Frame(0.3);
    EXPECT_EQ(group->Alpha, 0.0f);

    Engine::Task<> task = Tweener::TweenAlphaToOneAsync(*group, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.3f);
    for (int i = 0; i < 4; ++i) Frame(0.3);
    EXPECT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TweenerTest, FadesDriveTheUiCanvasGroup) {
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    group->Alpha = 0.0f;
    host->StartCoroutine(Tweener::TweenAlphaToOne(*group, 0.6f));
    // No frame ran before the start, so the first step may add little or nothing. Three frames
    // make 0.9 seconds, enough for the 0.6 fade regardless.
    for (int i = 0; i < 3; ++i) Frame(0.3);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}

TEST_F(TweenerTest, DestroyedGroupEndsItsFadeQuietly) {
    Engine::GameObject* panel = Engine::GameObject::Create("panel");
    FadeGroup* group = panel->AddComponent<FadeGroup>();
    Frame(0.1);
    Engine::LogCapture log;
    Engine::RoutineHandle handle = host->StartCoroutine(Tweener::TweenAlphaToOne(*group, 1.0f));
    Engine::Task<> task = Tweener::TweenAlphaToZeroAsync(*group, 1.0f);
    // Both fades still refer to the group when it goes away. The coroutine has to end and the task
    // to report cancellation, with no error logged.
    Engine::Object::Destroy(panel);
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(TweenerTest, TimeScaleZeroFreezesScaledMembersOnly) {
    Frame(0.25);
    Engine::Time::SetTimeScale(0.0f);
    // This extra frame makes the current scaled delta zero. Without it the start calls would count
    // the earlier 0.25 and the scaled values would not be 0.
    Frame(0.25);
    std::vector<float> scaled;
    std::vector<float> unscaled;
    int unscaledUpdates = 0;
    int scaledUpdates = 0;
    bool delayed = false;
    bool delayedAsync = false;
    host->StartCoroutine(Tweener::Tween(1.0f, [&](float p) { scaled.push_back(p); }));
    host->StartCoroutine(Tweener::TweenUnscaled(1.0f, [&](float p) { unscaled.push_back(p); }));
    Engine::RoutineHandle updating = host->StartCoroutine(Tweener::UpdateDuringTimeUnscaled(1.0f, [&] { ++unscaledUpdates; }));
    Engine::Task<> scaledUpdating = Tweener::UpdateDuringTimeAsync(1.0f, [&] { ++scaledUpdates; });
    host->StartCoroutine(Tweener::DelayedCall(0.5f, [&] { delayed = true; }));
    Engine::Task<> delayTask = Tweener::DelayedCallAsync(0.5f, [&] { delayedAsync = true; });
    for (int i = 0; i < 8; ++i) Frame(0.25);

    // One call at the start plus eight frames.
    EXPECT_EQ(scaled.size(), 9u);
    for (float p : scaled) EXPECT_EQ(p, 0.0f);
    EXPECT_EQ(scaledUpdates, 9);
    EXPECT_FALSE(scaledUpdating.IsCompleted());
    EXPECT_EQ(unscaled, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(unscaledUpdates, 4);
    EXPECT_FALSE(updating.IsRunning());
    // The two delayed calls use different clocks: the coroutine waits in real time and fires while
    // frozen, whereas the task waits in scaled time and needs the scale restored below.
    EXPECT_TRUE(delayed);
    EXPECT_FALSE(delayedAsync);
    EXPECT_FALSE(delayTask.IsCompleted());

    Engine::Time::SetTimeScale(1.0f);
    Frame(0.25);
    Frame(0.25);
    Frame(0.25);
    EXPECT_TRUE(delayedAsync);
    EXPECT_TRUE(delayTask.IsCompletedSuccessfully());
}

TEST_F(TweenerTest, CancellingAnAsyncTweenKeepsTheLastValue) {
    Engine::CancellationTokenSource source;
    Frame(0.25);
    Engine::Task<> task = Tweener::TweenValueAsync(0.0f, 100.0f, 1.0f, record, source.Token());
    Frame(0.25);
    source.Cancel();
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(calls, (std::vector<float>{25.0f, 50.0f}));
    EXPECT_TRUE(task.IsCanceled());

    // An already cancelled token still lets the first step run.
    calls.clear();
    // The first step ignores the token: QuadIn(0.25) = 0.0625 is applied, and cancellation shows
    // only afterwards.
    Engine::Task<> late = Tweener::TweenAsync(1.0f, &Easing::QuadIn, record, source.Token());
    Frame(0.25);
    EXPECT_EQ(calls, std::vector<float>{0.0625f});
    EXPECT_TRUE(late.IsCanceled());

    bool called = false;
    Engine::CancellationTokenSource delaySource;
    Engine::Task<> delayed = Tweener::DelayedCallAsync(0.5f, [&] { called = true; }, delaySource.Token());
    Frame(0.25);
    delaySource.Cancel();
    for (int i = 0; i < 4; ++i) Frame(0.25);
    EXPECT_FALSE(called);
    EXPECT_TRUE(delayed.IsCanceled());
}

TEST_F(TweenerTest, DelayedCallsWithoutAPositiveDelayFireOnTheNextFrame) {
    Frame(0.25);
    int fired = 0;
    // Unlike a tween of no length, a delayed call does not fire inside the start call, even for
    // NaN or a negative delay.
    host->StartCoroutine(Tweener::DelayedCall(std::nanf(""), [&] { ++fired; }));
    Engine::Task<> task = Tweener::DelayedCallAsync(-1.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TweenerTest, ThrowingActionFaultsTheTask) {
    Frame(0.25);
    // The first step runs before TweenAsync returns, so the task is faulted already. The exception
    // is stored rather than thrown at the caller, and Result rethrows it.
    Engine::Task<> task = Tweener::TweenAsync(1.0f, [](float) { throw std::runtime_error("boom"); });
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TweenerTest, NothingRunsBeforeTheRoutineIsStarted) {
    Frame(0.25);
    Engine::Routine routine = Tweener::Tween(1.0f, record);
    Frame(0.25);
    EXPECT_TRUE(calls.empty());
    // Time spent before the start does not count: the first value is 0.25, not 0.5.
    host->StartCoroutine(std::move(routine));
    EXPECT_EQ(calls, std::vector<float>{0.25f});
}

TEST_F(TweenerTest, StoppedRoutineAppliesNothingMore) {
    Frame(0.25);
    Engine::RoutineHandle handle = host->StartCoroutine(Tweener::TweenUnscaled(1.0f, &Easing::Linear, record));
    Frame(0.25);
    host->StopCoroutine(handle);
    Frame(0.25);
    EXPECT_EQ(calls, (std::vector<float>{0.25f, 0.5f}));
}

} // namespace

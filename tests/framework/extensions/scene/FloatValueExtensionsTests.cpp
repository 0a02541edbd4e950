/*
 * Tests tweens that write a changing number into a shared value holder, as coroutines and as
 * tasks. The helpers below run a coroutine through frames of 0.2 s and compare the recorded values
 * with a list. As the first step happens on starting, each tween is preceded by a frame that sets
 * its elapsed time.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/FloatValueExtensions.h"

#include "engine/curves/AnimationCurve.h"
#include "engine/routines/CancellationToken.h"

#include <vector>

using Corvane::DataTypes::FloatValue;
using Corvane::Extensions::FloatValueExtensions;
using namespace SceneTesting;

namespace {

class FloatValueExtensionsTest : public SceneTest {
protected:
    // The values after the start call and after each following frame of 0.2 s.
    std::vector<float> Run(Engine::Routine routine, int frames) {
        Frame(0.2);
        host->StartCoroutine(std::move(routine));
        // The first entry is taken after the starting call and already contains one step, so the
        // result has frames + 1 values.
        std::vector<float> values{value.Value};
        for (int i = 0; i < frames; ++i) {
            Frame(0.2);
            values.push_back(value.Value);
        }
        return values;
    }
    void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Stops this helper on a length mismatch, so the loop cannot read past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
    }
    // The start value matches none of the expected numbers, so a tween that wrote nothing cannot
    // pass.
    FloatValue value{-1.0f};
};

TEST_F(FloatValueExtensionsTest, PlainTweensAreNotClampedClampedOnesAre) {
    // The ratios are 0.4, 0.8 and 1.2, so the plain tween overshoots to 12 and stays there once
    // finished. The clamped one limits the last ratio to 1 and ends on 10.
    ExpectValues(Run(FloatValueExtensions::TweenValue(value, 0.0f, 10.0f, 0.5f), 3), {4.0f, 8.0f, 12.0f, 12.0f});
    ExpectValues(Run(FloatValueExtensions::TweenValueClamped(value, 0.0f, 10.0f, 0.5f), 3), {4.0f, 8.0f, 10.0f, 10.0f});
}

TEST_F(FloatValueExtensionsTest, CurvesShapeTheRatio) {
    const auto curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f); // extrapolation holds 2
    // Ratio 0.5 reads 1 from the curve, giving 10 + 10 * 1 = 20, and ratio 1 reads 2, giving 30.
    // The curve decides the final value, which need not be the given end.
    ExpectValues(Run(FloatValueExtensions::TweenValue(value, 10.0f, 20.0f, 0.4f, curve), 2), {20.0f, 30.0f, 30.0f});
}

TEST_F(FloatValueExtensionsTest, ZeroTimeAppliesTheEndAtOnce) {
    Frame(0.2);
    host->StartCoroutine(FloatValueExtensions::TweenValue(value, 3.0f, 7.0f, 0.0f));
    EXPECT_EQ(value.Value, 7.0f);
    Engine::Task<> task = FloatValueExtensions::TweenValueClampedAsync(value, 3.0f, 5.0f, -1.0f);
    EXPECT_EQ(value.Value, 5.0f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(FloatValueExtensionsTest, TasksEndOrStopAtTheirToken) {
    Engine::CancellationTokenSource source;
    Frame(0.25);
    // The empty optional means no curve, so the ratio is used as it is: 25 after the call, then 50
    // before the cancellation.
    Engine::Task<> task = FloatValueExtensions::TweenValueAsync(value, 0.0f, 100.0f, 1.0f, std::nullopt, source.Token());
    Frame(0.25);
    source.Cancel();
    Frame(0.25);
    EXPECT_FLOAT_EQ(value.Value, 50.0f);
    EXPECT_TRUE(task.IsCanceled());

    Engine::Task<> whole = FloatValueExtensions::TweenValueClampedAsync(value, 0.0f, 1.0f, 0.5f);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(value.Value, 1.0f);
    EXPECT_TRUE(whole.IsCompletedSuccessfully());
}

TEST_F(FloatValueExtensionsTest, RunsOnRealTime) {
    // Set before Run, whose first frame already supplies the elapsed time: 0.2 of 0.4 s gives 0.5
    // although scaled time stands still.
    Engine::Time::SetTimeScale(0.0f);
    ExpectValues(Run(FloatValueExtensions::TweenValueClamped(value, 0.0f, 1.0f, 0.4f), 1), {0.5f, 1.0f});
}

} // namespace

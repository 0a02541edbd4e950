/*
 * Checks tasks: coroutines that start running as soon as they are called, and then finish with a
 * result, an exception or a cancellation. Waits on frames and delays advance with RunFrame(),
 * while a TaskCompletionSource resumes its awaiter inside the call that completes it. Further
 * tests cover exceptions nobody looked at, work posted from another thread, tasks still pending at
 * shutdown, and the lifetime of temporaries held across a wait.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the log, and so that a runtime exists before a test body
    // creates its first task.
    Runtime runtime;
    std::vector<std::string> log;
};

Task<int> AddLater(int a, int b, std::vector<std::string>& log) {
    log.push_back("started");
    co_await NextFrame();
    log.push_back("resumed");
    co_return a + b;
}

// Unlike a routine, a task needs no host and no start call: the first log entry is there as soon
// as AddLater() returns.
TEST_F(TaskTest, StartsEagerlyAndCompletesWithItsResult) {
    Task<int> task = AddLater(2, 3, log);
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 5);
}

// Taking the task by value keeps a handle to it in this frame for as long as the wait lasts.
Task<> Awaits(Task<int> inner, std::vector<std::string>& log) {
    int value = co_await inner;
    log.push_back("got " + std::to_string(value) + " @" + std::to_string(Time::FrameCount()));
}

TEST_F(TaskTest, AwaitingATaskContinuesWhenItCompletes) {
    TaskCompletionSource<int> source;
    Task<> outer = Awaits(source.GetTask(), log);
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());
    // The awaiter continues inside this call, which is why the log is complete with no further
    // frame and shows @1. The first result wins; the later attempt returns false.
    source.TrySetResult(7);
    EXPECT_EQ(log, (std::vector<std::string>{"got 7 @1"}));
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_FALSE(source.TrySetResult(8));
}

Task<> Fails() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

TEST_F(TaskTest, FaultedTaskRethrowsToItsAwaiter) {
    Task<> task = Fails();
    runtime.RunFrame();
    ASSERT_TRUE(task.IsFaulted());
    // Result() throws the stored exception again with its original type.
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, UnobservedExceptionIsLoggedWhenTheTaskIsDropped) {
    LogCapture capture;
    {
        // The inner scope matters: the report comes when the last handle goes away, so the task
        // has to fail first and be dropped before the log is checked.
        Task<> forgotten = Fails();
        runtime.RunFrame();
    }
    EXPECT_TRUE(capture.Contains(LogType::Error, "Unobserved exception in a task: broken"));
    capture.Clear();
    (void)Fails(); // fire and forget
    // Here the handle is dropped before the failure. The task must keep running without it, and
    // still report once it throws in this frame.
    runtime.RunFrame();
    EXPECT_TRUE(capture.Contains(LogType::Error, "Unobserved exception in a task: broken"));
    capture.Clear();
    {
        Task<> observed = Fails();
        runtime.RunFrame();
        // Reading the exception counts as observing it, so dropping the task afterwards logs
        // nothing.
        EXPECT_NE(observed.Exception(), nullptr);
    }
    EXPECT_EQ(capture.Count(LogType::Error), 0);
}

// The body never reads the token, but it has to stay in the signature: passing it as a parameter
// is what makes it the task's own, which the wait below checks.
Task<> TicksUntilCanceled(int& ticks, [[maybe_unused]] CancellationToken token) {
    for (;;) {
        ++ticks;
        co_await NextFrame(); // observes the task's own token
    }
}

TEST_F(TaskTest, CancellationIsObservedAtEveryWait) {
    CancellationTokenSource source;
    int ticks = 0;
    Task<> task = TicksUntilCanceled(ticks, source.Token());
    runtime.RunFrames(2);
    // One tick in the call and one in each of two frames. After Cancel() the wait ends the task
    // instead of returning, so the count stays at 3.
    EXPECT_EQ(ticks, 3);
    source.Cancel();
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(ticks, 3);

    // An already canceled token still lets the first step run.
    int again = 0;
    Task<> second = TicksUntilCanceled(again, source.Token());
    EXPECT_EQ(again, 1);
    // No frame runs in between: a wait reached with a canceled token ends the task on the spot.
    EXPECT_TRUE(second.IsCanceled());
}

TEST_F(TaskTest, DelayFollowsScaledOrRealTime) {
    Time::SetTimeScale(0.0f);
    Task<> scaled = Tasks::Delay(0.5);
    Task<> real = Tasks::Delay(0.5, {}, true);
    // Thirty frames at 60 per second make 0.5 s of real time, enough for the second delay, while
    // scaled time stands still. The scaled delay then needs thirty frames of its own.
    runtime.RunFrames(30);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(real.IsCompletedSuccessfully());
    Time::SetTimeScale(1.0f);
    runtime.RunFrames(30);
    EXPECT_TRUE(scaled.IsCompletedSuccessfully());

    CancellationTokenSource source;
    Task<> canceled = Tasks::Delay(10, source.Token());
    source.Cancel();
    runtime.RunFrame();
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    TaskCompletionSource<> a, b;
    Task<> all = Tasks::WhenAll({a.GetTask(), b.GetTask()});
    Task<size_t> any = Tasks::WhenAny({a.GetTask(), b.GetTask()});
    b.TrySetResult();
    EXPECT_TRUE(any.IsCompletedSuccessfully());
    // The result is the position in the list, counted from 0, so b gives 1. No frame is run in
    // this test; both combinators complete inside TrySetResult().
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(TaskTest, PostQueueRunsOnTheMainLoop) {
    std::thread worker([] { MainThread::Post([] { Log::Info("posted"); }); });
    // Joining first guarantees the work is queued before the frame. The capture starts only
    // afterwards, so the message it finds must have been logged by RunFrame().
    worker.join();
    LogCapture capture;
    runtime.RunFrame();
    EXPECT_TRUE(capture.Contains(LogType::Info, "posted"));

    auto hop = [](std::vector<std::string>& l) -> Task<> {
        l.push_back("before");
        // Suspends even though the caller is already on the main thread; the rest runs with the
        // next frame's posted work.
        co_await Tasks::SwitchToMainThread();
        l.push_back("after");
    };
    Task<> task = hop(log);
    EXPECT_EQ(log.size(), 1u);
    runtime.RunFrame();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskTest, TasksThatNeverFinishAreReleasedWithTheRuntime) {
    // Leak-checked under the sanitizers: the frames of both tasks are destroyed at shutdown.
    TaskCompletionSource<int> never;
    Task<> waiting = Awaits(never.GetTask(), log);
    Task<> delayed = Tasks::Delay(1000);
    runtime.RunFrame();
    runtime.Shutdown();
    EXPECT_FALSE(waiting.IsCompleted());
    never.TrySetResult(1); // the awaiting frame is gone: nothing resumes
    EXPECT_TRUE(log.empty());
}

// A value that counts its live copies: each one must be destroyed exactly once.
struct Tracked {
    static inline int Live = 0;
    std::shared_ptr<int> Shared;
    explicit Tracked(std::shared_ptr<int> shared) : Shared(std::move(shared)) { ++Live; }
    Tracked(const Tracked& other) : Shared(other.Shared) { ++Live; }
    // A move counts as a new live object too, because the emptied source still runs its
    // destructor. With assignment deleted, each increment pairs with exactly one decrement.
    Tracked(Tracked&& other) noexcept : Shared(std::move(other.Shared)) { ++Live; }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { --Live; }
};

Task<int> ReadLater(Tracked value, std::function<int()> read) {
    co_await NextFrame();
    co_return *value.Shared + read();
}

// Awaits the call itself: its temporaries (a Tracked and a lambda holding the shared value, wrapped
// in a std::function) live in this frame across the wait.
Task<int> AwaitsACallWithTemporaries(std::shared_ptr<int> shared) {
    int result = co_await ReadLater(Tracked(shared), [shared] { return *shared; });
    // Read after the awaited call's temporaries are destroyed. One that lingered would raise the
    // count, and one destroyed twice would lower it, so the result shows either mistake.
    co_return result + static_cast<int>(shared.use_count());
}

TEST_F(TaskTest, AwaitingACallWithTemporariesDestroysEachOnce) {
#if defined(__GNUC__) && !defined(__clang__)
    // g++ 12 destroys these temporaries twice (see the coroutine note in the architecture
    // text); the tree is built and tested with clang, g++ only compiles it.
    GTEST_SKIP() << "g++ miscompiles co_await of a call with temporaries";
#endif
    auto shared = std::make_shared<int>(20);
    Tracked::Live = 0;
    {
        Task<int> task = AwaitsACallWithTemporaries(shared);
        runtime.RunFrame();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        // 20 + 20, plus the holders left once the awaited call's temporaries are gone: this test
        // and the frame's own parameter.
        EXPECT_EQ(task.Result(), 42);
        // Checked while the task still exists: the temporaries must go when the await expression
        // ends, not later with the frame.
        EXPECT_EQ(Tracked::Live, 0);
    }
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(Tracked::Live, 0);
}

} // namespace

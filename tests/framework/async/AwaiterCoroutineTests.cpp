/*
 * Checks the bridge that lets a task await engine routines, waits and operations. A task runs
 * inside the call that creates it until its first unfinished await; a runner component then drives
 * the awaited work frame by frame and resumes the task in the frame where that work ends. Errors
 * and stops travel the same way and surface at the await as an exception or a cancellation.
 * Runtime frames are run by hand, so the tests can count exactly when each task continues.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Task.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/async/AwaiterCoroutineExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Corvane::Async;

namespace {

int64_t Frame() { return Engine::Time::FrameCount(); }

// With a count of 0 the routine never suspends and writes its entry in the very first step. The
// journal is used through a pointer, so it must outlive the routine.
Engine::Routine Frames(int count, std::vector<std::string>* journal) {
    for (int i = 0; i < count; ++i) co_await Engine::NextFrame();
    journal->push_back("routine ended");
}

// With 0 frames the error comes up in the first step, before anything has waited; otherwise it
// appears in a later frame.
Engine::Routine Throws(int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
    throw std::runtime_error("routine broke");
}

class AwaiterTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::LogCapture log;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(AwaiterTest, NextFrameTwiceResumesTwoFramesAfterTheFirstAwait) {
    runtime.RunFrame();
    const int64_t start = Frame();
    std::vector<int64_t> resumed;
    // The list is passed as a parameter because parameters are copied into the coroutine's frame,
    // whereas captures stay in the lambda object and would die with it. The other coroutines here
    // follow the same rule.
    auto flow = [](std::vector<int64_t>* out) -> Engine::Task<> {
        co_await WaitForNextFrame{};
        out->push_back(Frame());
        co_await WaitForNextFrame{};
        out->push_back(Frame());
    };
    Engine::Task<> task = flow(&resumed);
    runtime.RunFrames(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The second wait begins in frame start + 1 and takes a full frame of its own.
    EXPECT_EQ(resumed, (std::vector<int64_t>{start + 1, start + 2}));
}

TEST_F(AwaiterTest, RoutineThatEndsInItsFirstStepDoesNotWait) {
    auto flow = [](std::vector<std::string>* out) -> Engine::Task<> {
        co_await GetAwaiter(Frames(0, out));
        out->push_back("after");
    };
    // No frame is run in this test, so any suspension would leave the task unfinished.
    Engine::Task<> task = flow(&journal);
    EXPECT_TRUE(task.IsCompletedSuccessfully()); // within the call
    EXPECT_EQ(journal, (std::vector<std::string>{"routine ended", "after"}));
}

TEST_F(AwaiterTest, RoutineResumesTheAwaitingMethodInTheFrameItEnds) {
    runtime.RunFrame();
    const int64_t start = Frame();
    int64_t resumedAt = -1;
    auto flow = [](std::vector<std::string>* out, int64_t* at) -> Engine::Task<> {
        co_await GetAwaiter(Frames(3, out));
        *at = Frame();
    };
    Engine::Task<> task = flow(&journal, &resumedAt);
    // Two frames leave the routine at its third wait. The next frame both ends it and resumes the
    // task, so the hand-over costs no extra frame.
    runtime.RunFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumedAt, start + 3);
}

TEST_F(AwaiterTest, EngineWaitsAndOperationsComplete) {
    bool ready = false;
    std::shared_ptr<Engine::AsyncOperation> operation;
    struct Case {
        const char* what;
        // A factory instead of a finished task, so that the waiting starts in the loop, after the
        // state has been reset for the case.
        std::function<Engine::Task<>()> await;
        int framesUntilDone; // frames run before the task must be done
    };
    // The two timed waits depend on the runtime's default frame length: two frames must stay below
    // 0.05 seconds and three must reach it.
    std::vector<Case> cases = {
        {"engine next frame", [] { return []() -> Engine::Task<> { co_await GetAwaiter(Engine::NextFrame()); }(); }, 1},
        {"scaled seconds", [] { return []() -> Engine::Task<> { co_await GetAwaiter(Engine::WaitForSeconds(0.05)); }(); }, 3},
        {"real seconds", [] { return []() -> Engine::Task<> { co_await GetAwaiter(Engine::WaitForSecondsRealtime(0.05)); }(); }, 3},
        {"end of frame", [] { return []() -> Engine::Task<> { co_await GetAwaiter(Engine::WaitForEndOfFrame()); }(); }, 1},
        {"fixed step", [] { return []() -> Engine::Task<> { co_await GetAwaiter(Engine::WaitForFixedUpdate()); }(); }, 1},
        {"until", [&ready] {
             return [](bool* flag) -> Engine::Task<> { co_await GetAwaiter(Engine::WaitUntil([flag] { return *flag; })); }(&ready);
         }, 2},
        {"while", [&ready] {
             return [](bool* flag) -> Engine::Task<> { co_await GetAwaiter(Engine::WaitWhile([flag] { return !*flag; })); }(&ready);
         }, 2},
        {"operation", [&operation] {
             // The outer lambda captures the variable by reference and so picks up the operation
             // made for this round; the coroutine keeps its own shared pointer to it.
             return [](std::shared_ptr<Engine::AsyncOperation> op) -> Engine::Task<> { co_await GetAwaiter(op); }(operation);
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready = false;
        // An operation can't be reused once it is complete, so each round gets a new one before
        // its task starts.
        operation = std::make_shared<Engine::AsyncOperation>();
        Engine::Task<> task = c.await();
        // Runs all frames but the last and expects the task to be pending after each. Cases that
        // need one frame skip this loop.
        for (int frame = 1; frame < c.framesUntilDone; ++frame) {
            runtime.RunFrame();
            EXPECT_FALSE(task.IsCompleted()) << "frame " << frame;
        }
        // Both signals are given in every case; the waits for time or a frame don't look at them.
        // The flag and the operation are noticed in the frame that follows.
        ready = true;
        operation->Complete();
        runtime.RunFrame();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(AwaiterTest, MainThreadAwaitContinuesAtOnceOnTheMainThread) {
    bool after = false;
    auto flow = [](bool* out) -> Engine::Task<> {
        co_await WaitForMainThread{};
        *out = true;
    };
    // The awaiting code is already on the main thread, so it goes on without suspending and no
    // frame is needed.
    Engine::Task<> task = flow(&after);
    EXPECT_TRUE(after);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AwaiterTest, MainThreadAwaitFromAnotherThreadResumesInTheNextFrame) {
    runtime.RunFrame(); // the runner is not needed: the first thread is the main one
    std::thread worker;
    std::thread::id workerId, resumedOn;
    // Hands the task over to a worker thread.
    struct ToWorker {
        std::thread* Thread;
        // Always suspends, so that the rest of the coroutine is continued by the new thread.
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> h) const { *Thread = std::thread([h] { h.resume(); }); }
        void await_resume() const {}
    };
    auto flow = [](std::thread* thread, std::thread::id* off, std::thread::id* on) -> Engine::Task<> {
        co_await ToWorker{thread};
        *off = std::this_thread::get_id();
        co_await WaitForMainThread{};
        *on = std::this_thread::get_id();
    };
    Engine::Task<> task = flow(&worker, &workerId, &resumedOn);
    // The worker leaves the coroutine when it suspends at the main thread wait. Joining it
    // guarantees that workerId has been written before it is read, and that the task can now only
    // move on in a frame.
    worker.join();
    EXPECT_NE(workerId, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(AwaiterTest, RoutineErrorResumesTheAwaitingMethodWithIt) {
    std::string caught;
    auto flow = [](std::string* out) -> Engine::Task<> {
        try {
            // The routine's error is thrown again at this await, so an ordinary catch block
            // handles it and the task still ends successfully.
            co_await GetAwaiter(Throws(1));
        } catch (const std::runtime_error& e) {
            *out = e.what();
        }
    };
    Engine::Task<> task = flow(&caught);
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(caught, "routine broke");

    // Nothing catches the error here, and it occurs in the first step, so the task is faulted
    // before any frame runs. Reading its result throws the original error type.
    auto uncaught = []() -> Engine::Task<> { co_await GetAwaiter(Throws(0)); }();
    EXPECT_TRUE(uncaught.IsFaulted());
    EXPECT_THROW(uncaught.Result(), std::runtime_error);
}

TEST_F(AwaiterTest, StoppedWrapperResumesTheAwaitingMethodWithACancellation) {
    auto flow = [](AwaiterCoroutine<Engine::Routine> awaiter) -> Engine::Task<> { co_await awaiter; };
    AwaiterCoroutine<Engine::Routine> awaiter = GetAwaiter(Frames(5, &journal));
    // The awaiter is passed by value, yet stopping through the copy kept here ends the task's
    // wait, so copies have to share one state.
    Engine::Task<> task = flow(awaiter);
    EXPECT_TRUE(awaiter.Coroutine().IsRunning());
    AwaiterCoroutineer::Instance().StopAwaiterCoroutine(awaiter);
    EXPECT_FALSE(task.IsCompleted()); // resumed at the next routine step, not inside the stop
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCanceled());
    // Long enough for the routine to have finished if it were still running; the empty journal
    // shows that it was stopped too.
    runtime.RunFrames(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AwaiterTest, RunnerIsInstalledOnceAndAgainAfterItsObjectIsDestroyed) {
    AwaiterCoroutineer& first = AwaiterCoroutineer::Instance();
    EXPECT_EQ(&AwaiterCoroutineer::Instance(), &first);
    EXPECT_EQ(first.GetGameObject().Name(), "AwaiterCoroutineer");
    EXPECT_EQ(first.GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
    // Saved now because the runner can't be asked after its destruction. An id also tells the two
    // apart if the new one gets the same address.
    const int64_t firstId = first.InstanceId();

    auto waiting = []() -> Engine::Task<> { co_await WaitForNextFrame{}; }();
    Engine::Object::DestroyImmediate(&first.GetGameObject());
    runtime.RunFrame();
    EXPECT_TRUE(waiting.IsCanceled()); // its wrapper went with the runner

    // This await comes before the next Instance() call, so it has to install the new runner by
    // itself.
    auto next = [](std::vector<std::string>* out) -> Engine::Task<> { co_await GetAwaiter(Frames(1, out)); }(&journal);
    AwaiterCoroutineer& second = AwaiterCoroutineer::Instance();
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_NE(second.InstanceId(), firstId);
    runtime.RunFrame();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
}

// Uses the awaiter by hand, without a coroutine, to check the continuation slot alone.
TEST_F(AwaiterTest, CompletionRunsTheStoredContinuationOnce) {
    AwaiterCoroutine<WaitForNextFrame> awaiter;
    int calls = 0;
    awaiter.OnCompleted([&] { ++calls; });
    awaiter.OnCompleted([&] { calls += 10; }); // replaces the first
    awaiter.SetIsCompleted(false);
    EXPECT_EQ(calls, 0);
    awaiter.SetIsCompleted(true);
    awaiter.SetIsCompleted(true);
    // The result is 10 because the first callback was replaced, not queued, and the slot is
    // emptied when it runs; a second run would give 20.
    EXPECT_EQ(calls, 10);
}

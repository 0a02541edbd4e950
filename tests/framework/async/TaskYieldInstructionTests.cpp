/*
 * Checks the bridge between tasks and frame-driven routines in both directions: a routine that
 * waits for a task through AsCoroutine, and a task that waits for a custom yield instruction
 * through GetAwaiter. The helper routines append to a journal owned by the fixture, so a test can
 * tell from its entries how far a routine got. Tasks are settled by hand through completion
 * sources, and a frame is run before the waiting side is expected to have moved on.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Task.h"
#include "engine/scene/GameObject.h"
#include "framework/async/AwaiterCoroutineExtension.h"
#include "framework/async/TaskYieldInstruction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvane::Async;

namespace {

class Host : public Engine::Behaviour<Host> {};

Engine::Routine WaitFor(Engine::Task<int> task, std::vector<std::string>* journal) {
    // Kept in a local because the result is read from the instruction itself once the wait is
    // over.
    auto instruction = AsCoroutine(task);
    co_await instruction;
    journal->push_back("result " + std::to_string(instruction.Result()));
}

Engine::Routine WaitForPlain(Engine::Task<> task, std::vector<std::string>* journal) {
    co_await AsCoroutine(std::move(task));
    // Reached only when the await does not throw, so a missing "done" shows that the error left
    // the routine at the line above.
    journal->push_back("done");
}

// Stops waiting after a number of frames.
class Countdown : public CustomYieldInstruction {
public:
    explicit Countdown(int frames) : _frames(frames) {}
    // Countdown(2) answers true, true, false as the field goes 2, 1, 0. Ending in the second frame
    // therefore takes one poll at the await and one in each frame.
    bool KeepWaiting() override { return _frames-- > 0; }

private:
    int _frames;
};

class TaskYieldInstructionTest : public ::testing::Test {
protected:
    // Declared before host, since members are initialized in order and the object needs a running
    // runtime.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Host* host = Engine::GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> journal;
};

} // namespace

TEST_F(TaskYieldInstructionTest, RoutineWaitsForTheTaskAndReadsItsResult) {
    Engine::TaskCompletionSource<int> source;
    host->StartCoroutine(WaitFor(source.GetTask(), &journal));
    runtime.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    source.TrySetResult(7);
    runtime.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"result 7"}));

    // An already completed task does not hold the routine.
    host->StartCoroutine(WaitForPlain(Engine::Tasks::CompletedTask(), &journal));
    // No frame is run after the start, so the routine has to reach its end inside StartCoroutine.
    EXPECT_EQ(journal.back(), "done");
}

TEST_F(TaskYieldInstructionTest, FaultedTaskRaisesItsErrorInsideTheWaitingRoutine) {
    Engine::TaskCompletionSource<> source;
    host->StartCoroutine(WaitForPlain(source.GetTask(), &journal));
    source.TrySetException(std::make_exception_ptr(std::runtime_error("load failed")));
    runtime.RunFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "load failed"));

    // A canceled task just ends the wait.
    Engine::TaskCompletionSource<> canceled;
    host->StartCoroutine(WaitForPlain(canceled.GetTask(), &journal));
    canceled.TrySetCanceled();
    runtime.RunFrame();
    // One entry in all: the faulted routine added none, the canceled one went on past its await.
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(TaskYieldInstructionTest, MissingTaskIsRefused) {
    try {
        AsCoroutine(Engine::Task<int>());
        FAIL() << "no error";
    } catch (const Corvane::Extensions::ArgumentMissingError& e) {
        EXPECT_EQ(e.ParameterName(), "task");
    }
}

TEST_F(TaskYieldInstructionTest, CustomInstructionIsAwaitableFromATask) {
    // The journal comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would stay in the lambda object.
    auto flow = [](std::vector<std::string>* out) -> Engine::Task<> {
        co_await GetAwaiter(Countdown(2));
        out->push_back("counted down");
    };
    Engine::Task<> task = flow(&journal);
    runtime.RunFrame();
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(journal, (std::vector<std::string>{"counted down"}));
}

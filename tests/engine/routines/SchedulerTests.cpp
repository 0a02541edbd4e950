#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Host : public Behaviour<Host> {};

class SchedulerTest : public ::testing::Test {
protected:
    Runtime runtime;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

// Logs its name at every resume; waits `frames` frames between resumes (through a time wait
// when more than one, so that the wait is kept in the queue in between).
Routine Ticker(std::vector<std::string>& log, std::string name, int frames) {
    for (;;) {
        if (frames > 1) co_await WaitForSeconds((frames - 0.5) / 60.0);
        else co_await NextFrame();
        log.push_back(name);
    }
}

TEST_F(SchedulerTest, WaitsResumeInTheOrderTheyWereMadeAndKeptWaitsStayAhead) {
    host->StartCoroutine(Ticker(log, "a", 2));
    host->StartCoroutine(Ticker(log, "b", 1));
    host->StartCoroutine(Ticker(log, "c", 2));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    log.clear();
    // a and c were kept ahead of the wait b made during the last pass.
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    log.clear();
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    log.clear();
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SchedulerTest, ShutdownFromInsideAStepDropsEveryOtherWait) {
    // Leak-checked under the sanitizers: the dropped waits release their routines and tasks.
    LogCapture capture;
    int before = 0, after = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    auto stopper = [](RoutineScheduler& scheduler) -> Routine {
        co_await NextFrame();
        scheduler.Shutdown();
        co_await NextFrame(); // refused: the runtime is shutting down
    };
    auto task = [](int& n) -> Task<> {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    host->StartCoroutine(counter(before));
    host->StartCoroutine(stopper(runtime.Scheduler()));
    host->StartCoroutine(counter(after));
    Task<> pending = task(after);
    runtime.RunFrame();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runtime.Scheduler().PendingWaitCount(), 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "shutting down"));
    EXPECT_FALSE(pending.IsCompleted());
}

TEST_F(SchedulerTest, PendingWaitCountFollowsRegisteredWaits) {
    RoutineScheduler& scheduler = runtime.Scheduler();
    RoutineHandle a = host->StartCoroutine(Ticker(log, "a", 3));
    host->StartCoroutine(Ticker(log, "b", 1));
    EXPECT_EQ(scheduler.PendingWaitCount(), 2);
    host->StopCoroutine(a); // its wait is dropped at the next pass
    runtime.RunFrame();
    EXPECT_EQ(scheduler.PendingWaitCount(), 1);
    host->StopAllCoroutines();
    runtime.RunFrame();
    EXPECT_EQ(scheduler.PendingWaitCount(), 0);
}

} // namespace

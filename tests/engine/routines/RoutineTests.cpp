/*
 * Drives coroutine routines through a real Runtime, one RunFrame() at a time, and checks when each
 * step runs and what ends a routine. Most tests start a routine on the fixture's host, let it
 * append to a log or bump a counter, and compare that trace after a known number of frames.
 * StartCoroutine() runs the first step itself, so counts are one ahead of the frames run. Routines
 * take the log and counters by reference, so these must outlive every step that touches them.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Host : public Behaviour<Host> {};

class RoutineTest : public ::testing::Test {
protected:
    // Declaration order matters: the runtime has to exist before the object is created, and the
    // object before its component. Destruction goes the other way, so log dies before runtime, and
    // a routine that logs when its frame is destroyed has to end within the test body.
    Runtime runtime;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("1");
    co_await NextFrame();
    log.push_back("2");
    co_await NextFrame();
    log.push_back("3");
}

// Three steps need two frames: the routine suspends twice, and the last step runs to the end of
// the body, so the handle stops running and the host's count drops to 0 in that same frame.
TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    RoutineHandle handle = host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(handle.IsRunning());
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

// With wait false the body ends without ever suspending, yet it is still a coroutine because
// co_await appears in it. That gives the parent a child that is already finished when the start
// returns.
Routine Child(std::vector<std::string>& log, bool wait) {
    log.push_back("child start");
    if (wait) co_await NextFrame();
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, bool wait) {
    log.push_back("parent start");
    co_await Child(log, wait);
    log.push_back("parent after child @" + std::to_string(Time::FrameCount()));
}

// The frame number in the last entry is the proof. It is @0 when the child never waits, as no
// frame has run yet, and @1 when it waits once; a parent that needed another pass to notice its
// child's end would log @2.
TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesParentInTheSameFrame) {
    host->StartCoroutine(Parent(log, false));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child @0"}));
    log.clear();
    host->StartCoroutine(Parent(log, true));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child @1"}));
}

Routine CountFrames(int& frames, bool realtime, double seconds) {
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    // Stores the absolute frame number, not a count, so callers must subtract the frame they
    // started on unless that was 0.
    frames = static_cast<int>(Time::FrameCount());
}

TEST_F(RoutineTest, ScaledAndRealWaitsFollowTheTimeScale) {
    struct Case {
        float Scale;
        int ScaledFrame; // -1: never within the frames run
        int RealFrame;
    };
    // 1 s at 60 frames per second.
    for (const Case& c : {Case{1.0f, 60, 60}, Case{0.5f, 120, 60}, Case{0.0f, -1, 60}}) {
        Time::SetTimeScale(c.Scale);
        int scaled = -1, real = -1;
        // The frame number keeps growing across cases. At scale 0.5 the start is 200, the scaled
        // wait ends at 320 and the real one at 260, giving 120 and 60.
        int64_t start = Time::FrameCount();
        host->StartCoroutine(CountFrames(scaled, false, 1.0));
        host->StartCoroutine(CountFrames(real, true, 1.0));
        runtime.RunFrames(200);
        EXPECT_EQ(scaled < 0 ? -1 : scaled - start, c.ScaledFrame) << "scale " << c.Scale;
        EXPECT_EQ(real - start, c.RealFrame) << "scale " << c.Scale;
        // At scale 0 the scaled wait is still pending here, and its frame refers to this
        // iteration's local variables, so it must not be left to resume later.
        host->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, WaitForSecondsToleratesRounding) {
    runtime.SetFrameDelta(0.05);
    int frame = -1;
    // 0.1f widens to about 0.1000000015, slightly more than two frames of 0.05. A strict
    // comparison would wait for frame 3; the expected 2 needs a small tolerance.
    host->StartCoroutine(CountFrames(frame, false, 0.1f));
    runtime.RunFrames(5);
    EXPECT_EQ(frame, 2);
}

// The handle comes by reference because it is filled in only after the start call returns; a copy
// made at the start would still be empty. It names the outer routine, so the stop is issued from a
// nested one.
Routine StopsItself(Host& host, std::vector<std::string>& log, RoutineHandle& self) {
    log.push_back("before stop");
    host.StopCoroutine(self);
    log.push_back("still in this step");
    co_await NextFrame();
    log.push_back("never");
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextSuspension) {
    RoutineHandle self;
    // The first step runs inside StartCoroutine, before the handle is assigned; stop on the next step.
    auto routine = [](Host& h, std::vector<std::string>& l, RoutineHandle& s) -> Routine {
        co_await NextFrame();
        co_await StopsItself(h, l, s);
    };
    self = host->StartCoroutine(routine(*host, log, self));
    // Frame 1 runs both log lines and reaches the next co_await, where the stop takes hold. The
    // two further frames give the last line a chance to run if it did not.
    runtime.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before stop", "still in this step"}));
    EXPECT_FALSE(self.IsRunning());
}

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    int steps = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(steps));
    runtime.RunFrames(2);
    // One step inside the start call plus two frames.
    EXPECT_EQ(steps, 3);
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    runtime.RunFrames(2);
    EXPECT_EQ(steps, 3);

    // Reactivating does not revive the stopped routine, so a new one is started: its first step
    // makes 4, and the frame with the component disabled makes 5.
    object->SetActive(true);
    handle = host->StartCoroutine(Forever(steps));
    host->SetEnabled(false); // disabling the component does not stop them
    runtime.RunFrame();
    EXPECT_EQ(steps, 5);
    Object::Destroy(object);
    // Destroy() is given a frame before the handle is checked, whereas the effect of
    // SetActive(false) above is checked straight away.
    runtime.RunFrame();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnError) {
    LogCapture capture;
    object->SetActive(false);
    int steps = 0;
    // Calling Forever() only creates the routine; its body waits for StartCoroutine() to run it. A
    // refused start therefore leaves steps at 0 and returns a handle that was never valid.
    RoutineHandle handle = host->StartCoroutine(Forever(steps));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "game object 'host' is inactive"));
}

// With atOnce the throw happens inside the StartCoroutine() call, which must log it and return
// normally instead of letting it reach the caller.
Routine Throws(bool atOnce) {
    if (!atOnce) co_await NextFrame();
    throw std::runtime_error("kaput");
}

Routine OuterOfThrowing(std::vector<std::string>& log) {
    co_await Throws(false);
    log.push_back("never");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLoggedWithItsHost) {
    LogCapture capture;
    RoutineHandle a = host->StartCoroutine(Throws(true));
    EXPECT_FALSE(a.IsRunning());
    RoutineHandle b = host->StartCoroutine(OuterOfThrowing(log));
    runtime.RunFrame();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(log.empty());
    // One error for each started routine: the exception that passes from the nested routine
    // through its outer one is reported once, not at both levels.
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Exception in a routine of (anonymous namespace)::Host on 'host': kaput"));
}

TEST_F(RoutineTest, ConditionsAreCheckedAtOnceThenOncePerFrame) {
    bool flag = true;
    int checks = 0;
    auto routine = [](bool& f, int& n, std::vector<std::string>& l) -> Routine {
        co_await WaitUntil([&] {
            ++n;
            return f;
        });
        l.push_back("passed at once");
        f = false;
        co_await WaitUntil([&] {
            ++n;
            return f;
        });
        l.push_back("passed later");
    };
    host->StartCoroutine(routine(flag, checks, log));
    EXPECT_EQ(log, (std::vector<std::string>{"passed at once"}));
    runtime.RunFrames(2);
    // The first wait takes one check and passes. The second is checked at once and then in each of
    // the two frames, so 1 + 1 + 2 = 4.
    EXPECT_EQ(checks, 4);
    flag = true;
    runtime.RunFrame();
    EXPECT_EQ(log.back(), "passed later");
}

TEST_F(RoutineTest, AsyncOperationAndStartedRoutineCanBeAwaited) {
    auto operation = std::make_shared<AsyncOperation>();
    int steps = 0;
    RoutineHandle inner = host->StartCoroutine(Forever(steps));
    auto routine = [](std::shared_ptr<AsyncOperation> op, RoutineHandle h, std::vector<std::string>& l) -> Routine {
        co_await op;
        l.push_back("operation done");
        // The inner routine loops forever, so this wait can finish only because stopping a routine
        // counts as its end for whoever awaits it.
        co_await h;
        l.push_back("routine ended");
    };
    host->StartCoroutine(routine(operation, inner, log));
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());
    operation->Complete();
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"operation done"}));
    host->StopCoroutine(inner);
    runtime.RunFrame();
    EXPECT_EQ(log.back(), "routine ended");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
    auto routine = [](GameObject* self, std::vector<std::string>& l) -> Routine {
        co_await NextFrame();
        // The step goes on after its own object is destroyed, so the routine's frame has to
        // survive until the next suspension. From here on self dangles and must not be used; the
        // log is safe to write because it belongs to the fixture.
        Object::DestroyImmediate(self);
        l.push_back("after destroy");
        co_await NextFrame();
        l.push_back("never");
    };
    Handle<GameObject> handle(object);
    host->StartCoroutine(routine(object, log));
    runtime.RunFrames(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
}

// Logs when the routine's frame is destroyed (stopped or ended).
struct FrameEndLog {
    std::vector<std::string>& Log;
    std::string Name;
    // Runs both when the body finishes and when a suspended frame is destroyed, so the order of
    // log entries is the order in which frames went away.
    ~FrameEndLog() { Log.push_back(Name); }
};

// The name is taken by value so that the frame owns it; callers pass temporaries that are gone by
// the time the routine resumes.
Routine Logged(std::vector<std::string>& log, std::string name, int frames) {
    FrameEndLog end{log, std::move(name)};
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

TEST_F(RoutineTest, ManyRoutinesEndingOnOneHostInOneFrame) {
    constexpr int count = 1000;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < count; ++i) handles.push_back(host->StartCoroutine(Logged(log, std::to_string(i), 1)));
    // Stopped out of the middle, the first and the last: the others still end in start order.
    for (int i : {500, 0, count - 1}) host->StopCoroutine(handles[static_cast<size_t>(i)]);
    // Checked before any frame runs, so a stop must destroy a suspended frame at once, in the
    // order of the calls.
    EXPECT_EQ(log, (std::vector<std::string>{"500", "0", std::to_string(count - 1)}));
    EXPECT_EQ(host->RunningCoroutineCount(), count - 3);
    log.clear();
    runtime.RunFrame();
    ASSERT_EQ(log.size(), static_cast<size_t>(count - 3));
    EXPECT_EQ(log.front(), "1");
    // Routine 0 is gone, so entry i holds number i + 1 up to 499 at index 498; with 500 missing
    // too, index 499 holds 501.
    EXPECT_EQ(log[498], "499");
    EXPECT_EQ(log[499], "501");
    EXPECT_EQ(log.back(), std::to_string(count - 2));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    for (auto& handle : handles) EXPECT_FALSE(handle.IsRunning());
    // The emptied host runs new routines.
    int steps = 0;
    host->StartCoroutine(Forever(steps));
    runtime.RunFrame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(host->RunningCoroutineCount(), 1);
}

TEST_F(RoutineTest, StoppingAllOrDestroyingTheHostEndsRoutinesInStartOrder) {
    std::vector<RoutineHandle> handles;
    // A hundred frames is far more than the test runs, so none of these ends by itself and every
    // log entry comes from a stop or the destruction.
    for (const char* name : {"a", "b", "c", "d"}) handles.push_back(host->StartCoroutine(Logged(log, name, 100)));
    host->StopCoroutine(handles[1]);
    host->StopAllCoroutines();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "d"}));
    log.clear();
    for (const char* name : {"e", "f", "g"}) handles.push_back(host->StartCoroutine(Logged(log, name, 100)));
    runtime.RunFrame();
    Object::DestroyImmediate(object);
    EXPECT_EQ(log, (std::vector<std::string>{"e", "f", "g"}));
    for (auto& handle : handles) EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopFromInsideAConditionEndsTheRoutineOnceTheConditionReturns) {
    // The condition lives in the routine's frame: the frame must outlive the call that stops it.
    auto routine = [](Host& h, std::vector<std::string>& l, RoutineHandle& self) -> Routine {
        FrameEndLog end{l, "frame gone"};
        std::string captured = "still here";
        int checks = 0;
        co_await WaitUntil([&] {
            if (++checks == 1) return false; // the check at once, inside the start call
            // Runs on the second check, in the first frame, once self has been assigned. The
            // handle still reports running until the condition returns, and the true returned
            // below does not resume the body.
            h.StopCoroutine(self);
            l.push_back(captured + (self.IsRunning() ? " while checked" : ""));
            return true;
        });
        l.push_back("never");
    };
    RoutineHandle self;
    self = host->StartCoroutine(routine(*host, log, self));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"still here while checked", "frame gone"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(RoutineTest, HandleOutlivesItsHostAndTheRuntime) {
    // Leak-checked under the sanitizers: the handle keeps only the routine's bookkeeping.
    int steps = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(steps));
    runtime.RunFrame();
    // The fixture destroys the runtime again after the test, so an explicit shutdown has to be
    // fine with that. It ends the routine without another step: steps stays at 2, one from the
    // start and one from the frame.
    runtime.Shutdown();
    EXPECT_FALSE(handle.IsRunning());
    RoutineHandle copy = handle;
    EXPECT_EQ(copy, handle);
    EXPECT_EQ(steps, 2);
}

} // namespace

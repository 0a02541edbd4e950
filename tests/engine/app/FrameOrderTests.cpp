/*
 * Pins down the order of work inside a frame and the time values seen there. A probe component and
 * small registered systems append names to a shared list, which the tests compare with the
 * expected sequence; other tests count fixed steps or read the clock. Application events, startup
 * hooks, failing systems and the one-runtime rule are covered too. Frames are run by hand with a
 * set delta, so the results do not depend on real time.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/app/StartupHooks.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running test's list and is null between tests. Components have no link to the
// fixture, so they report through this.
std::vector<std::string>* g_order = nullptr;
void Mark(const std::string& what) {
    if (g_order) g_order->push_back(what);
}

class Probe : public Behaviour<Probe> {
public:
    void Start() override { Mark("Start"); }
    void FixedUpdate() override {
        Mark("FixedUpdate");
        // The routines start once, from the first fixed step, so their resume points can be
        // compared with the phases that follow it.
        if (!_started) {
            _started = true;
            StartCoroutine(Waits());
        }
    }
    void Update() override { Mark("Update"); }
    void LateUpdate() override { Mark("LateUpdate"); }
    void OnDestroy() override { Mark("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Mark(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Mark(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Mark("Quit"); }

private:
    static Routine FixedWait() {
        co_await WaitForFixedUpdate();
        Mark("routine: fixed step");
    }
    static Routine FrameWait() {
        co_await NextFrame();
        Mark("routine: next frame");
    }
    static Routine EndWait() {
        co_await WaitForEndOfFrame();
        Mark("routine: end of frame");
    }
    // Starts the three waits side by side and ends at once; the child routines carry on without
    // it.
    Routine Waits() {
        StartCoroutine(FixedWait());
        StartCoroutine(FrameWait());
        StartCoroutine(EndWait());
        co_return;
    }
    bool _started = false;
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_order = &order; }
    // The runtime is local to the test body and already destroyed here, so marks made during its
    // shutdown still reach a live list.
    void TearDown() override { g_order = nullptr; }
    std::vector<std::string> order;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Runtime runtime;
    auto& systems = runtime.Systems();
    // Each phase gets a system that records the phase's own name, making the phases visible
    // between the component callbacks.
    for (FramePhase phase : {FramePhase::FrameStart, FramePhase::Physics, FramePhase::FixedStepLate,
                             FramePhase::Input, FramePhase::AsyncLoads, FramePhase::CameraRig, FramePhase::Render,
                             FramePhase::Audio, FramePhase::FrameEnd})
        systems.Register(phase, ToString(phase), [phase] { Mark(ToString(phase)); });
    GameObject* object = GameObject::Create("probe");
    object->AddComponent<Probe>();
    runtime.RunFrame(); // frame 1 starts the routines from the fixed step
    order.clear();
    // Destruction is deferred: the probe still gets its callbacks for this frame, and OnDestroy
    // comes after FrameEnd.
    Object::Destroy(object);
    runtime.RunFrame();
    // Only the next-frame routine appears, because the other two waits already finished in frame
    // 1. It resumes after AsyncLoads and before LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"FrameStart", "FixedUpdate", "Physics", "FixedStepLate", "Input",
                                               "Update", "AsyncLoads", "routine: next frame", "LateUpdate", "CameraRig",
                                               "Render", "Audio", "FrameEnd", "OnDestroy"}));
}

TEST_F(FrameOrderTest, WaitsResumeAtTheirPlaceInTheFrame) {
    Runtime runtime;
    auto& systems = runtime.Systems();
    for (FramePhase phase : {FramePhase::Physics, FramePhase::FixedStepLate, FramePhase::Input, FramePhase::Render})
        systems.Register(phase, ToString(phase), [phase] { Mark(ToString(phase)); });
    GameObject::Create("probe")->AddComponent<Probe>();
    runtime.RunFrame();
    // The fixed-step wait began during FixedUpdate and resumes at the end of that same step,
    // before Input. The next-frame wait is absent because its frame has not come yet.
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "FixedUpdate", "Physics", "FixedStepLate",
                                               "routine: fixed step", "Input", "Update", "LateUpdate", "Render",
                                               "routine: end of frame"}));
    order.clear();
    runtime.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "Physics", "FixedStepLate", "Input", "Update",
                                               "routine: next frame", "LateUpdate", "Render"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowTheAccumulator) {
    Runtime runtime;
    int steps = 0;
    runtime.Systems().Register(FramePhase::Physics, "count", [&] { ++steps; });
    runtime.RunFrames(60);
    // One step per default frame: frame delta and fixed step are equal.
    EXPECT_EQ(steps, 60);
    runtime.SetFrameDelta(1.0 / 30.0);
    runtime.RunFrames(10);
    // Frames twice as long give two steps each: 60 + 20 = 80.
    EXPECT_EQ(steps, 80);
    runtime.SetFrameDelta(1.0 / 120.0);
    runtime.RunFrames(10);
    // Half-length frames need two to fill one step, so ten add 5. Time left over must carry across
    // frames, or none would run.
    EXPECT_EQ(steps, 85);
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(10);
    // At scale 0 nothing enters the accumulator, though unscaled time goes on.
    EXPECT_EQ(steps, 85);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 120.0f);
    // A long hitch is capped at the maximum delta: 1/3 s is 20 fixed steps.
    Time::SetTimeScale(1.0f);
    runtime.SetFrameDelta(5.0);
    runtime.RunFrame();
    EXPECT_EQ(steps, 105);
    // 60 + 10 + 10 + 10 + 1 frames; paused frames count as well, and the hitch counts as one.
    EXPECT_EQ(Time::FrameCount(), 91);
}

TEST_F(FrameOrderTest, TimeReadsScaledUnscaledAndFixedValues) {
    RuntimeOptions options;
    options.FrameDelta = 0.1;
    Runtime runtime(std::move(options));
    Time::SetTimeScale(0.5f);
    // The impossible start value shows that the system really ran.
    float fixedDelta = -1.0f;
    bool inFixed = false;
    runtime.Systems().Register(FramePhase::Physics, "read", [&] {
        fixedDelta = Time::DeltaTime();
        inFixed = Time::InFixedTimeStep();
    });
    // Ten frames of 0.1 s give 1 s of unscaled time and, at half scale, 0.5 s of game time.
    runtime.RunFrames(10);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
    // Inside a fixed step DeltaTime returns the fixed step, while outside it returns the scaled
    // frame delta.
    EXPECT_FLOAT_EQ(fixedDelta, Time::FixedDeltaTime());
    EXPECT_TRUE(inFixed);
    EXPECT_FALSE(Time::InFixedTimeStep());
    // Fixed time moves in whole steps, so it may differ from game time by up to one step.
    EXPECT_NEAR(Time::FixedTime(), 0.5f, 1.0f / 60.0f);
}

TEST_F(FrameOrderTest, ApplicationEventsReachComponents) {
    Runtime runtime;
    GameObject::Create("probe")->AddComponent<Probe>();
    GameObject* inactive = GameObject::Create("inactive");
    inactive->AddComponent<Probe>();
    inactive->SetActive(false);
    EXPECT_FALSE(Application::IsEditor());
    Application::SetPaused(true);
    Application::SetPaused(true); // no change, no call
    Application::SetPaused(false);
    Application::SetFocused(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    runtime.Shutdown();
    // Each event appears once, so the inactive object's probe gets none of them, yet both probes
    // are destroyed. Start is missing because no frame was run.
    EXPECT_EQ(order, (std::vector<std::string>{"Pause", "Resume", "Blur", "Quit", "OnDestroy", "OnDestroy"}));
}

TEST_F(FrameOrderTest, StartupHooksRunOnceAtTheFirstFrame) {
    int runs = 0;
    // Added before a runtime exists; creating one does not run the hook, its first frame does.
    int id = StartupHooks::Add("count", [&] { ++runs; });
    {
        // The scope ends this runtime before the next is created, since two may not exist
        // together.
        Runtime runtime;
        EXPECT_EQ(runs, 0);
        runtime.RunFrames(3);
        EXPECT_EQ(runs, 1);
    }
    // The hook refers to a local variable, so it must be removed before the test returns.
    StartupHooks::Remove(id);
    Runtime again;
    again.RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameOrderTest, SystemStepFailureIsLoggedAndTheFrameGoesOn) {
    Runtime runtime;
    LogCapture capture;
    bool renderRan = false;
    runtime.Systems().Register(FramePhase::Input, "input", [] { throw std::runtime_error("no device"); });
    // Render comes after Input in a frame, so its running proves that the frame survived the
    // exception.
    runtime.Systems().Register(FramePhase::Render, "render", [&] { renderRan = true; });
    runtime.RunFrame();
    EXPECT_TRUE(renderRan);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Exception in system step 'input' (Input): no device"));
}

TEST_F(FrameOrderTest, OnlyOneRuntimeAtATime) {
    Runtime runtime;
    EXPECT_THROW(Runtime second, std::logic_error);
    // The refused second runtime must not have replaced the first as the current one.
    EXPECT_EQ(&Runtime::Current(), &runtime);
}

} // namespace

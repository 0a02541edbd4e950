#pragma once

#include "engine/routines/Scheduler.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeState.h"

#include <cstdint>
#include <memory>

namespace Engine {

struct RuntimeOptions {
    // The manual clock (each frame lasts FrameDelta) unless a clock is given.
    double FrameDelta = 1.0 / 60.0;
    std::unique_ptr<Engine::Clock> CustomClock;
    bool IsEditor = false;
    bool Headless = true;
};

// The engine of one process run: scenes and objects (World), time, application state,
// routines and the system registry. Exactly one exists at a time; tests create a fresh one per
// test and step it frame by frame. Static accessors (Time::, SceneManager::, Application::,
// GameObject::Create, ...) read the current runtime. Everything runs on the main thread.
//
// One frame (RunFrame), in this order:
//   start-up hooks (first frame only)
//   FrameStart systems
//   fixed steps while the accumulator holds one: Start pass, FixedUpdate, Physics systems,
//       FixedStepLate systems, routines waiting for the fixed step
//   Input systems
//   Start pass, Update
//   AsyncLoads systems; scene load/unload steps; the main-thread post queue; frame routines
//       and async continuations
//   Start pass, LateUpdate
//   CameraRig systems, Render systems, Audio systems
//   routines waiting for the end of the frame; FrameEnd systems
//   deferred destruction
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    void RunFrame();
    void RunFrames(int64_t count);
    // Runs frames on the clock until Application::Quit or maxFrames (negative: no limit);
    // pauses pace themselves. Ends with Shutdown().
    void Run(int64_t maxFrames = -1);

    // Sends OnApplicationQuit (once), then destroys every object and system. Idempotent; the
    // destructor runs it (without OnApplicationQuit unless it was requested).
    void Shutdown();

    World& GetWorld() { return *_world; }
    SystemRegistry& Systems() { return _world->Systems(); }
    TimeState& GetTime() { return _time; }
    RoutineScheduler& Scheduler() { return _scheduler; }
    Clock& GetClock() { return *_clock; }
    // The manual clock, or null with a real clock.
    ManualClock* GetManualClock() { return _manualClock; }
    // Frame duration of the manual clock (ignored with a real clock).
    void SetFrameDelta(double seconds);

    struct AppState {
        bool IsEditor = false;
        bool Headless = true;
        bool Paused = false;
        bool Focused = true;
        bool QuitRequested = false;
        bool Quitting = false;
    };
    AppState& App() { return _app; }

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void SendQuit();

private:
    TimeState _time;
    RoutineScheduler _scheduler;
    std::unique_ptr<Clock> _clock;
    ManualClock* _manualClock = nullptr;
    AppState _app;
    std::unique_ptr<World> _world;
    bool _startupDone = false;
    bool _shutDown = false;
    bool _inFrame = false;
};

} // namespace Engine

/*
 * Owns the one live engine instance and drives its frames. The constructor publishes the instance,
 * its time and its scheduler as current before it builds the world; the destructor withdraws them
 * in reverse order once the world is gone. RunFrame moves everything on by one frame, while
 * RunFrames and Run decide how often it is called. Shutdown sets a flag that turns later RunFrame
 * calls into no-ops.
 */
#include "engine/app/Runtime.h"

#include "engine/app/StartupHooks.h"
#include "engine/core/Log.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) {
    if (g_current) throw std::logic_error("Engine::Runtime: a runtime already exists; only one may live at a time");
    if (options.CustomClock) {
        _clock = std::move(options.CustomClock);
        // A custom clock may itself be a manual one; the cast finds out, so SetFrameDelta works on
        // it too. Null here means real time.
        _manualClock = dynamic_cast<ManualClock*>(_clock.get());
    } else {
        auto manual = std::make_unique<ManualClock>(options.FrameDelta);
        _manualClock = manual.get();
        _clock = std::move(manual);
    }
    _app.IsEditor = options.IsEditor;
    _app.Headless = options.Headless;
    // Claimed only after the clock exists, so an exception while making the clock leaves nothing
    // to undo.
    g_current = this;
    _time.RealtimeSource = _clock.get();
    TimeState::SetCurrent(&_time);
    RoutineScheduler::SetCurrent(&_scheduler);
    // A constructor that throws never gets its destructor run, so the globals are taken back by
    // hand. Otherwise g_current would dangle and block the next runtime.
    try {
        _world = std::make_unique<World>();
    } catch (...) {
        RoutineScheduler::SetCurrent(nullptr);
        TimeState::SetCurrent(nullptr);
        g_current = nullptr;
        throw;
    }
}

Runtime::~Runtime() {
    Shutdown();
    // Reset by hand, not left to member destruction, so that the world's teardown can still reach
    // the current time and scheduler.
    _world.reset();
    _scheduler.Shutdown();
    RoutineScheduler::SetCurrent(nullptr);
    TimeState::SetCurrent(nullptr);
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("Engine: no runtime exists; create an Engine::Runtime first");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::SetFrameDelta(double seconds) {
    if (_manualClock) _manualClock->SetFrameDelta(seconds);
}

void Runtime::RunFrame() {
    if (_shutDown || _inFrame) return;
    _inFrame = true;
    World& world = *_world;
    SystemRegistry& systems = world.Systems();
    world.SetInFrame(true);
    if (!_startupDone) {
        // Set before the hooks run, so they are started once per runtime.
        _startupDone = true;
        StartupHooks::RunAll();
    }
    // Called in a statement of its own: as two arguments of BeginFrame, the order of
    // NextFrameDelta and Now would be unspecified.
    double delta = _clock->NextFrameDelta();
    _time.BeginFrame(delta, _clock->Now());
    systems.Run(FramePhase::FrameStart);

    // A frame may hold no fixed step or several. Each has its own Start pass, so objects made in
    // one step can start before the next FixedUpdate.
    while (_time.NextFixedStep()) {
        _time.SetInFixedStep(true);
        world.RunStartPass();
        world.RunFixedUpdate();
        systems.Run(FramePhase::Physics);
        systems.Run(FramePhase::FixedStepLate);
        _scheduler.RunFixedStepWaits();
        _time.SetInFixedStep(false);
    }

    systems.Run(FramePhase::Input);
    world.RunStartPass();
    world.RunUpdate();

    systems.Run(FramePhase::AsyncLoads);
    world.UpdateSceneOperations();
    _scheduler.RunPosted();
    _scheduler.RunFrameWaits();

    world.RunStartPass();
    world.RunLateUpdate();

    systems.Run(FramePhase::CameraRig);
    systems.Run(FramePhase::Render);
    systems.Run(FramePhase::Audio);

    _scheduler.RunEndOfFrameWaits();

    systems.Run(FramePhase::FrameEnd);

    world.RunDeferredDestruction();
    world.SetInFrame(false);
    world.RunDeferredDestruction();
    _inFrame = false;
}

void Runtime::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && !_shutDown; ++i) RunFrame();
}

void Runtime::Run(int64_t maxFrames) {
    int64_t frames = 0;
    // A quit request lets the current frame finish. With maxFrames 3 the loop runs three frames;
    // with 0 it goes straight to Shutdown.
    while (!_app.QuitRequested && (maxFrames < 0 || frames < maxFrames)) {
        // Paused real time runs no frames and counts none. A manual clock keeps stepping, so a run
        // with a frame limit still ends.
        if (_app.Paused && !_manualClock) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        _clock->WaitForTargetFrameRate(_time.TargetFrameRate);
        RunFrame();
        ++frames;
    }
    if (_app.QuitRequested) SendQuit();
    Shutdown();
}

void Runtime::SetPaused(bool paused) {
    if (_app.Paused == paused) return;
    _app.Paused = paused;
    _world->SendApplicationPause(paused);
}

void Runtime::SetFocused(bool focused) {
    if (_app.Focused == focused) return;
    _app.Focused = focused;
    _world->SendApplicationFocus(focused);
}

void Runtime::SendQuit() {
    if (_app.Quitting) return;
    // Set before the message goes out, so a handler that calls SendQuit again does not send it
    // twice.
    _app.Quitting = true;
    _world->SendApplicationQuit();
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    if (_app.QuitRequested) SendQuit();
    // Set after the quit message but before the teardown, so a nested Shutdown call returns at
    // once.
    _shutDown = true;
    // Tasks first, while the objects their frames may touch still exist; then the objects
    // (their routines stop with them); then tasks started by hooks during that teardown.
    _scheduler.Shutdown();
    _world->Shutdown();
    _scheduler.Shutdown();
}

} // namespace Engine

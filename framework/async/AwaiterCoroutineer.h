#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <thread>

namespace Corvane::Async {

// The main thread's dispatch context: the thread the engine runs on, and the engine's
// main-thread post queue.
struct MainThreadContext {
    std::thread::id Thread;
    bool IsCurrent() const { return std::this_thread::get_id() == Thread; }
    void Post(std::function<void()> callback) const;
};

// The one scene component that runs the wrapper routines of the awaiters. It is installed on
// the first await, on a scene object named "AwaiterCoroutineer" kept across scene changes; once
// that object is destroyed, the next await installs a new one.
class AwaiterCoroutineer : public Engine::Behaviour<AwaiterCoroutineer> {
public:
    // Installs the runner when needed.
    static AwaiterCoroutineer& Instance();
    static void Install();

    // The main thread: the process's first thread until a runner wakes, then the runner's.
    static MainThreadContext SynchronizationContext();
    static bool IsMainThread() { return SynchronizationContext().IsCurrent(); }

    // Stores itself as the instance when there is none, keeps the instance's object across scene
    // changes and captures the current (main) thread.
    void Awake() override;

    Engine::RoutineHandle StartAwaiterCoroutine(Engine::Routine wrapper) { return StartCoroutine(std::move(wrapper)); }
    void StopAwaiterCoroutine(const Engine::RoutineHandle& handle) { StopCoroutine(handle); }
    // Stops an awaiter's wrapper routine; the awaiting method resumes with a cancellation.
    template <class Awaiter>
        requires requires(const Awaiter& a) { a.Coroutine(); }
    void StopAwaiterCoroutine(const Awaiter& awaiter) {
        StopCoroutine(awaiter.Coroutine());
    }

private:
    static inline Engine::Handle<AwaiterCoroutineer> _instance;
};

} // namespace Corvane::Async

#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace Game::Utils::Coroutines {

// Frame routines run outside any view: on one scene object, "CoroutinesRoot", that survives
// scene changes. A start-up hook creates it at the first frame of every run; the routines stop
// with it.
class CoroutineExtensions {
public:
    static constexpr const char* RootName = "CoroutinesRoot";

    // The component that runs the routines.
    class MonoCoroutineRoot : public Engine::Behaviour<MonoCoroutineRoot> {};

    // The start-up hook: creates the root object (again, when the one there was is gone).
    static void Initialize();
    // The root, or null before the first frame of a run.
    static MonoCoroutineRoot* Root();

    static Engine::RoutineHandle Start(Engine::Routine routine);
    static void Stop(const Engine::RoutineHandle& handle);
    // The first routine to its end, then the second.
    static Engine::Routine Append(Engine::Routine routine, Engine::Routine next);
    // The routine to its end, then the action once.
    static Engine::Routine Append(Engine::Routine routine, std::function<void()> action);
    // Starts the routine on the root; the task completes when the routine has ended (never,
    // when it never ends or the root is destroyed first).
    static Engine::Task<> Wait(Engine::Routine routine);
    // A routine that waits, frame by frame, until the task has completed.
    template <class T>
    static Engine::Routine AsRoutine(Engine::Task<T> task) {
        // Named locals: g++ 12 mishandles temporaries with destructors inside a co_await expression.
        std::function<bool()> completed = [task] { return task.IsCompleted(); };
        WaitTask wait(std::move(completed));
        co_await wait;
    }

private:
    // The custom wait of AsRoutine: one condition checked once per frame.
    struct WaitTask : Engine::WaitUntil {
        explicit WaitTask(std::function<bool()> completed) : Engine::WaitUntil(std::move(completed)) {}
    };

    static Engine::Handle<MonoCoroutineRoot> _root;
};

} // namespace Game::Utils::Coroutines

#pragma once

#include "engine/routines/Task.h"
#include "framework/async/CustomYieldInstruction.h"
#include "framework/extensions/ArgumentMissingError.h"

#include <type_traits>
#include <utility>

namespace Corvane::Async {

// Lets a frame routine wait for a task: co_await AsCoroutine(task) keeps waiting while the task
// runs; a faulted task raises its error from the waiting test, inside the routine that waits.
// TaskYieldInstruction<T> also gives the task's Result.
template <class T = void>
class TaskYieldInstruction : public CustomYieldInstruction {
public:
    // A missing (empty) task raises ArgumentMissingError naming "task".
    explicit TaskYieldInstruction(Engine::Task<T> task) : _task(std::move(task)) {
        if (!_task.IsValid()) throw Extensions::ArgumentMissingError("task");
    }

    const Engine::Task<T>& Task() const { return _task; }

    bool KeepWaiting() override {
        if (!_task.IsCompleted()) return true;
        if (_task.IsFaulted()) std::rethrow_exception(_task.Exception());
        return false;
    }

    // The task's result (its error, or a cancellation, when it did not succeed).
    decltype(auto) Result() const
        requires(!std::is_void_v<T>)
    {
        return _task.Result();
    }

private:
    Engine::Task<T> _task;
};

template <class T>
TaskYieldInstruction<T> AsCoroutine(Engine::Task<T> task) {
    return TaskYieldInstruction<T>(std::move(task));
}

} // namespace Corvane::Async

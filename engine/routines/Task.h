#pragma once

#include "engine/routines/CancellationToken.h"
#include "engine/routines/Scheduler.h"
#include "engine/routines/Waits.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace Detail {

// Logs a faulted task's exception that nobody observed (called when its last holder lets go).
void ReportUnobserved(const std::exception_ptr& error);

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    TaskStatus Status = TaskStatus::Running;
    std::optional<Value> Result;
    std::exception_ptr Error;
    bool Observed = false;
    // Outcome set by the coroutine body before its frame ends.
    TaskStatus Pending = TaskStatus::Running;
    std::vector<std::function<void()>> Continuations;

    ~TaskState() {
        if (Status == TaskStatus::Faulted && !Observed) ReportUnobserved(Error);
    }
    bool IsCompleted() const { return Status != TaskStatus::Running; }
    // The final status and the continuations, in the order they were added (once).
    void Complete(TaskStatus status) {
        if (Status != TaskStatus::Running) return;
        Status = status;
        auto continuations = std::move(Continuations);
        Continuations.clear();
        for (auto& continuation : continuations) continuation();
    }
    void OnCompleted(std::function<void()> continuation) {
        if (IsCompleted()) continuation();
        else Continuations.push_back(std::move(continuation));
    }
    // The result, or the exception / OperationCanceledException; marks the task observed.
    decltype(auto) Get() {
        Observed = true;
        if (Status == TaskStatus::Faulted) std::rethrow_exception(Error);
        if (Status == TaskStatus::Canceled) throw OperationCanceledException();
        if (Status == TaskStatus::Running) throw std::logic_error("Engine::Task: the result of a running task was read");
        if constexpr (!std::is_void_v<T>) return *Result;
    }
};

// Tracked by the scheduler so that frames of tasks that never finish are destroyed at shutdown.
struct TaskPromiseBase {
    static constexpr bool IsTaskPromise = true;
    CancellationToken Token;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    std::coroutine_handle<> Frame;
    RoutineScheduler* Scheduler = nullptr;
    TaskPromiseBase* Prev = nullptr;
    TaskPromiseBase* Next = nullptr;

    TaskPromiseBase() {
        Scheduler = RoutineScheduler::TryCurrent();
        if (Scheduler) Scheduler->TrackTask(this);
    }
    // The first CancellationToken among the coroutine's parameters becomes the task's token.
    template <class... Args>
    explicit TaskPromiseBase(Args&... args) : TaskPromiseBase() {
        (TakeToken(args), ...);
    }
    ~TaskPromiseBase() {
        *Alive = false;
        if (Scheduler) Scheduler->UntrackTask(this);
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

private:
    template <class A>
    void TakeToken(A& arg) {
        if constexpr (std::is_same_v<std::remove_cvref_t<A>, CancellationToken>) {
            if (!Token.CanBeCanceled()) Token = arg;
        }
    }
};

template <class T>
struct TaskPromise;

template <class T>
struct TaskFinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept {
        auto state = h.promise().State;
        TaskStatus status = state->Pending == TaskStatus::Running ? TaskStatus::Succeeded : state->Pending;
        h.destroy();
        state->Complete(status);
    }
    void await_resume() noexcept {}
};

template <class T>
struct TaskPromiseCommon : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledException&) {
            State->Pending = TaskStatus::Canceled;
        } catch (...) {
            State->Error = std::current_exception();
            State->Pending = TaskStatus::Faulted;
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseCommon<T> {
    using TaskPromiseCommon<T>::TaskPromiseCommon;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->State->Result.emplace(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseCommon<void> {
    using TaskPromiseCommon<void>::TaskPromiseCommon;
    Task<void> get_return_object();
    void return_void() { State->Result.emplace(); }
};

} // namespace Detail

// An asynchronous operation as a C++20 coroutine (the async-task side of the wait vocabulary).
// It starts eagerly: the body runs up to its first real wait inside the call. It ends
// Succeeded, Faulted (an exception escaped) or Canceled (OperationCanceledException, e.g. from a
// wait whose token fired). Awaiting it from a task resumes at once when it completes; from a
// routine, at the next routine step. A faulted task whose exception is never observed (awaited,
// Result() or Exception()) is logged as an error when the last Task object of it lets go.
template <class T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;

    bool IsValid() const { return static_cast<bool>(_state); }
    TaskStatus Status() const { return _state ? _state->Status : TaskStatus::Running; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The value (or rethrows the error, or throws OperationCanceledException); only once completed.
    decltype(auto) Result() const { return _state->Get(); }
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        _state->Observed = true;
        return _state->Error;
    }
    // Runs callback when the task completes (at once when it has).
    void OnCompleted(std::function<void()> callback) const {
        if (_state) _state->OnCompleted(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> State;
        Detail::WaitState Wait;
        Detail::WaitRequest Request; // a routine's wait; read by the scheduler while suspended
        bool await_ready() const { return !State || State->IsCompleted(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            if constexpr (Detail::RoutinePromiseType<P>) {
                // State (held by this awaiter) outlives the wait.
                Request = {Detail::WaitKind::Condition, 0.0, [s = State.get()] { return s->IsCompleted(); }, {}};
                return Detail::Suspend(h, Request, Wait);
            } else {
                if (h.promise().Token.IsCancellationRequested()) {
                    Wait.Canceled = true;
                    return false;
                }
                State->OnCompleted([h, alive = h.promise().Alive] {
                    if (*alive) h.resume();
                });
                return true;
            }
        }
        T await_resume() {
            Wait.Check();
            if (!State) throw std::logic_error("Engine::Task: an empty task was awaited");
            return State->Get();
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state, {}, {}}; }

private:
    friend struct Detail::TaskPromise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <class T>
Task<T> Detail::TaskPromise<T>::get_return_object() {
    this->Frame = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    return Task<T>(this->State);
}
inline Task<void> Detail::TaskPromise<void>::get_return_object() {
    Frame = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    return Task<void>(State);
}

// A task completed by hand (callbacks of the platform, ads, the consent module...).
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<Detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(_state); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (_state->IsCompleted()) return false;
        _state->Result.emplace(std::move(value));
        _state->Complete(TaskStatus::Succeeded);
        return true;
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (_state->IsCompleted()) return false;
        _state->Result.emplace();
        _state->Complete(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->IsCompleted()) return false;
        _state->Error = std::move(error);
        _state->Complete(TaskStatus::Faulted);
        return true;
    }
    bool TrySetCanceled() {
        if (_state->IsCompleted()) return false;
        _state->Complete(TaskStatus::Canceled);
        return true;
    }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

// Ready-made tasks and combinators.
namespace Tasks {

inline Task<> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}
inline Task<> FromException(std::exception_ptr error) {
    TaskCompletionSource<> source;
    source.TrySetException(std::move(error));
    return source.GetTask();
}
inline Task<> FromCanceled() {
    TaskCompletionSource<> source;
    source.TrySetCanceled();
    return source.GetTask();
}

// Completes after the given seconds of game time (unscaled: real time); canceled by token.
Task<> Delay(double seconds, CancellationToken token = {}, bool unscaled = false);
// Completes at the next frame's routine step.
Task<> NextFrame(CancellationToken token = {});
// Completes after the given number of frames (0: at once).
Task<> DelayFrames(int frames, CancellationToken token = {});
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});
// Completes when every task has; then rethrows the first error (or cancellation) met.
Task<> WhenAll(std::vector<Task<>> tasks);
// Completes with the index of the first task to complete.
Task<size_t> WhenAny(std::vector<Task<>> tasks);

// Resumes the awaiting task on the main thread through the post queue.
struct SwitchToMainThread {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        MainThread::Post([h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace Tasks

} // namespace Engine

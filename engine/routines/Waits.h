#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/TimeState.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The one vocabulary of waits, for frame routines and tasks alike:
//
//     co_await Engine::NextFrame();                 // the next frame's routine step
//     co_await Engine::WaitForSeconds(1.5f);        // game (scaled) seconds
//     co_await Engine::WaitForSecondsRealtime(1);   // real (unscaled) seconds
//     co_await Engine::WaitUntil([&] { return ready; });
//     co_await Engine::WaitWhile([&] { return busy; });
//     co_await Engine::WaitForFixedUpdate();        // after the next fixed step's physics
//     co_await Engine::WaitForEndOfFrame();         // after rendering
//     co_await ChildRoutine();                      // nested routine (routines only)
//     co_await operation;                           // an AsyncOperation (shared_ptr or reference)
//     co_await task;                                // a Task (result or exception)
//     co_await routineHandle;                       // a started routine ends
//
// Each wait may take a CancellationToken; a task also observes the token among its own
// parameters at every wait. A canceled wait throws OperationCanceledException at the co_await.
// Conditions are checked at once, then once per frame in the routine step. Every wait but an
// already satisfied condition or a done operation lasts at least until the next frame
// (WaitForSeconds(0) included).

namespace Engine {

namespace Detail {

template <class P>
concept RoutinePromiseType = std::is_same_v<P, RoutinePromise>;
template <class P>
concept TaskPromiseType = requires(P& p) { p.Token; p.IsTaskPromise; };

// Parks the coroutine h on the request; false when it must not suspend (already canceled).
// The request and the state must stay where they are until the coroutine resumes (members of
// the awaiter, which lives in the suspended frame).
template <class P>
bool Suspend(std::coroutine_handle<P> h, const WaitRequest& request, WaitState& state) {
    if constexpr (RoutinePromiseType<P>) {
        RoutineStrand* strand = h.promise().Strand;
        if (!strand) throw std::logic_error("Engine: a routine waited before it was started");
        if (strand->StopRequested) return true; // suspends for good; the strand is torn down
        if (request.Token.IsCancellationRequested()) {
            state.Canceled = true;
            return false;
        }
        RoutineScheduler::Current().Register(&request, &state, strand, h, nullptr);
        return true;
    } else {
        static_assert(TaskPromiseType<P>, "Engine waits are awaited from a Routine or a Task");
        const CancellationToken& own = h.promise().Token;
        if (request.Token.IsCancellationRequested() || own.IsCancellationRequested()) {
            state.Canceled = true;
            return false;
        }
        RoutineScheduler::Current().Register(&request, &state, nullptr, h, &own);
        return true;
    }
}

struct WaitBase {
    WaitRequest Request;
    WaitState State;
    WaitBase() = default;
    WaitBase(WaitKind kind, double seconds, CancellationToken&& token)
        : Request{kind, seconds, {}, std::move(token)} {}
    WaitBase(WaitKind kind, std::function<bool()>&& condition, CancellationToken&& token)
        : Request{kind, 0.0, std::move(condition), std::move(token)} {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h, Request, State);
    }
    void await_resume() const { State.Check(); }
};

} // namespace Detail

struct NextFrame : Detail::WaitBase {
    explicit NextFrame(CancellationToken token = {}) : WaitBase(Detail::WaitKind::NextFrame, 0.0, std::move(token)) {}
};

struct WaitForSeconds : Detail::WaitBase {
    explicit WaitForSeconds(double seconds, CancellationToken token = {})
        : WaitBase(Detail::WaitKind::ScaledSeconds, seconds, std::move(token)) {}
};

struct WaitForSecondsRealtime : Detail::WaitBase {
    explicit WaitForSecondsRealtime(double seconds, CancellationToken token = {})
        : WaitBase(Detail::WaitKind::RealSeconds, seconds, std::move(token)) {}
};

struct WaitForFixedUpdate : Detail::WaitBase {
    explicit WaitForFixedUpdate(CancellationToken token = {})
        : WaitBase(Detail::WaitKind::FixedStep, 0.0, std::move(token)) {}
};

struct WaitForEndOfFrame : Detail::WaitBase {
    explicit WaitForEndOfFrame(CancellationToken token = {})
        : WaitBase(Detail::WaitKind::EndOfFrame, 0.0, std::move(token)) {}
};

struct WaitUntil : Detail::WaitBase {
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {})
        : WaitBase(Detail::WaitKind::Condition, std::move(condition), std::move(token)) {}
    bool await_ready() const { return !Request.Condition || Request.Condition(); }
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> condition, CancellationToken token = {})
        : WaitUntil([c = std::move(condition)] { return !c(); }, token) {}
};

// co_await on an asynchronous operation: until it is done (a null operation is done).
inline WaitUntil operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return WaitUntil([op = std::move(operation)] { return !op || op->IsDone(); });
}
inline WaitUntil operator co_await(AsyncOperation& operation) {
    return WaitUntil([op = &operation] { return op->IsDone(); });
}
// co_await on a started routine: until it has ended or was stopped.
inline WaitUntil operator co_await(const RoutineHandle& handle) {
    return WaitUntil([handle] { return !handle.IsRunning(); });
}

} // namespace Engine

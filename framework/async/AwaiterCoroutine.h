#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "framework/async/AwaiterCoroutineer.h"
#include "framework/async/CustomYieldInstruction.h"
#include "framework/async/WaitMarkers.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace Corvane::Async {

namespace Detail {

// Shared by an awaiter (in the awaiting method's frame) and its wrapper routine (on the runner).
struct AwaiterState {
    std::function<void()> Continuation;
    bool IsCompleted = false;
    // Raised in the awaiting method when it resumes: the routine's exception, or an
    // OperationCanceledException when the wrapper was stopped.
    std::exception_ptr Error;
    Engine::RoutineHandle Coroutine;

    // True runs the stored continuation once and clears it; false only stores.
    void SetCompleted(bool value);
};

// Lives in the wrapper routine's frame. When the runner stops the wrapper (or is destroyed)
// before it ended, the frame goes with the guard, and the awaiting method is resumed with a
// cancellation at the next routine step, never from inside the runner's teardown.
struct StopGuard {
    std::shared_ptr<AwaiterState> State;
    bool Ended = false;
    ~StopGuard();
};

// Resumes the awaiting coroutine, unless its frame is already gone (a task dropped at shutdown).
template <class P>
std::function<void()> ResumeOf(std::coroutine_handle<P> h) {
    static_assert(!std::is_same_v<P, Engine::Detail::RoutinePromise>,
                  "a frame routine awaits the instruction itself (Engine::NextFrame(), a nested routine, ...)");
    if constexpr (requires(P& p) { p.Alive; }) {
        return [h, alive = h.promise().Alive] {
            if (*alive) h.resume();
        };
    } else {
        return [h] { h.resume(); };
    }
}

} // namespace Detail

// Lets an asynchronous method (an Engine::Task) await a frame-routine instruction: constructing
// the awaiter starts a small wrapper routine on AwaiterCoroutineer::Instance(); when the wrapper
// ends it marks the awaiter completed, which resumes the awaiting method. Made by GetAwaiter
// (AwaiterCoroutineExtension.h). T is the instruction's type: a frame routine, an engine wait,
// an asynchronous operation, a CustomYieldInstruction, or WaitForNextFrame.
//
// The awaiting method resumes with the routine's exception when the routine throws, and with
// an Engine::OperationCanceledException when the wrapper is stopped (StopAwaiterCoroutine, or
// the runner destroyed).
template <class T>
class AwaiterCoroutine {
public:
    // Starts nothing.
    AwaiterCoroutine() : _state(std::make_shared<Detail::AwaiterState>()) {}
    explicit AwaiterCoroutine(T instruction) : AwaiterCoroutine() {
        if constexpr (std::is_copy_constructible_v<T>) _instruction.emplace(instruction);
        Start(std::move(instruction));
    }
    virtual ~AwaiterCoroutine() = default;
    AwaiterCoroutine(AwaiterCoroutine&&) noexcept = default;
    AwaiterCoroutine& operator=(AwaiterCoroutine&&) noexcept = default;
    AwaiterCoroutine(const AwaiterCoroutine&) = default;
    AwaiterCoroutine& operator=(const AwaiterCoroutine&) = default;

    bool IsCompleted() const { return _state->IsCompleted; }
    void SetIsCompleted(bool value) { _state->SetCompleted(value); }
    // Stores the continuation, replacing an earlier one.
    virtual void OnCompleted(std::function<void()> continuation) { _state->Continuation = std::move(continuation); }
    // Raises the error the wait ended with; otherwise the instruction (none for a routine,
    // which the wrapper consumed).
    decltype(auto) GetResult() const {
        if (_state->Error) std::rethrow_exception(_state->Error);
        if constexpr (std::is_copy_constructible_v<T>) return static_cast<const T&>(*_instruction);
    }
    // The wrapper routine on the runner.
    const Engine::RoutineHandle& Coroutine() const { return _state->Coroutine; }

    bool await_ready() const { return IsCompleted(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        OnCompleted(Detail::ResumeOf(h));
    }
    void await_resume() const { static_cast<void>(GetResult()); }

    // The wrapper routine: runs the instruction to its end, then completes the awaiter.
    static Engine::Routine Enumerator(std::shared_ptr<Detail::AwaiterState> state, T instruction) {
        Detail::StopGuard guard{state};
        try {
            if constexpr (std::is_same_v<T, WaitForNextFrame>) {
                co_await Engine::NextFrame();
            } else if constexpr (std::is_same_v<T, Engine::Routine>) {
                co_await std::move(instruction);
            } else {
                co_await instruction;
            }
        } catch (...) {
            state->Error = std::current_exception();
        }
        guard.Ended = true;
        state->SetCompleted(true);
    }

protected:
    std::shared_ptr<Detail::AwaiterState> _state;

private:
    void Start(T instruction) {
        Engine::RoutineHandle handle =
            AwaiterCoroutineer::Instance().StartAwaiterCoroutine(Enumerator(_state, std::move(instruction)));
        _state->Coroutine = handle;
        if (!handle.IsValid() && !_state->IsCompleted) {
            // The runner refused the routine (it logged why): nothing will ever complete it.
            _state->Error = std::make_exception_ptr(Engine::OperationCanceledException());
            _state->IsCompleted = true;
        }
    }

    // A copy of the instruction; a routine is consumed by the wrapper and not kept.
    std::conditional_t<std::is_copy_constructible_v<T>, std::optional<T>, std::monostate> _instruction;
};

} // namespace Corvane::Async

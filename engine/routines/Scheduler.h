#pragma once

#include "engine/routines/CancellationToken.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class TimeState;

namespace Detail {
struct RoutineStrand;
struct TaskPromiseBase;

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, FixedStep, EndOfFrame };

// Lives inside the waiting awaiter (in the suspended coroutine frame): the scheduler writes
// the outcome of the wait there and the awaiter reads it when the coroutine resumes.
struct WaitState {
    bool Canceled = false;
    std::exception_ptr Error;
    void Check() const {
        if (Error) std::rethrow_exception(Error);
        if (Canceled) throw OperationCanceledException();
    }
};

struct WaitRequest {
    WaitKind Kind = WaitKind::NextFrame;
    double Seconds = 0.0;
    std::function<bool()> Condition; // Condition: resume once it returns true
    CancellationToken Token;
};
} // namespace Detail

// Resumes waiting frame routines and tasks at their place in the frame (see Runtime for the
// frame order). Waits that were registered while a queue was being processed are checked from
// the next pass on, so no wait resumes twice in one pass and "next frame" always means the next
// frame. Time waits compare with a tolerance of 1e-6 s, so 0.1 s at 0.05 s per frame takes two
// frames. One per runtime; everything but Post runs on the main thread.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of the current runtime; Current() throws std::logic_error when none exists.
    static RoutineScheduler& Current() {
        RoutineScheduler* scheduler = s_current.load(std::memory_order_acquire);
        if (!scheduler) ThrowNoRuntime();
        return *scheduler;
    }
    static RoutineScheduler* TryCurrent() { return s_current.load(std::memory_order_acquire); }
    static void SetCurrent(RoutineScheduler* scheduler);

    // Thread-safe: runs callback on the main thread in the next routine step.
    void Post(std::function<void()> callback);

    // Frame steps, called by the runtime.
    void RunFixedStepWaits();
    void RunPosted();
    void RunFrameWaits();
    void RunEndOfFrameWaits();
    // Drops every wait and destroys the frames of unfinished tasks (their locals are destroyed;
    // they never resume and their continuations never run).
    void Shutdown();

    // True while a routine or task step runs on the stack (the scene keeps the memory of
    // destroyed objects until it is over).
    bool IsRunningStep() const { return _stepDepth > 0; }
    int PendingWaitCount() const;

    // Used by the awaiters. The request and the state live in the awaiter, in the suspended
    // frame, and are read there until the wait ends; extraToken (a task's own token, or null)
    // lives in the task's promise. A routine's wait holds a reference to its strand.
    void Register(const Detail::WaitRequest* request, Detail::WaitState* state, Detail::RoutineStrand* strand,
                  std::coroutine_handle<> handle, const CancellationToken* extraToken);
    void EnterStep() { ++_stepDepth; }
    void ExitStep() { --_stepDepth; }
    void TrackTask(Detail::TaskPromiseBase* promise);
    void UntrackTask(Detail::TaskPromiseBase* promise);

private:
    // Plain data, so that the queues move waits with memcpy and keep their storage from frame to
    // frame. An empty Handle marks a slot whose wait is being handled by a pass.
    struct Waiter {
        Waiter() = default;
        Waiter(std::coroutine_handle<> handle, Detail::RoutineStrand* strand, Detail::WaitState* state,
               const Detail::WaitRequest* request, const CancellationToken* extraToken, double until, int64_t frame)
            : Handle(handle), Strand(strand), State(state), Request(request), ExtraToken(extraToken), Until(until),
              Frame(frame), Kind(request->Kind) {}
        std::coroutine_handle<> Handle;
        Detail::RoutineStrand* Strand; // counted reference; null for a task
        Detail::WaitState* State;
        const Detail::WaitRequest* Request;
        const CancellationToken* ExtraToken;
        double Until;
        int64_t Frame;
        Detail::WaitKind Kind;
    };
    // Waits takes the registrations; a pass works on the waits it found, moved to InPass (the
    // two vectors swap, so both keep their storage).
    struct WaitQueue {
        std::vector<Waiter> Waits;
        std::vector<Waiter> InPass;
        bool Processing = false;
    };
    void Process(WaitQueue& queue);
    bool Ready(const Waiter& waiter, const TimeState* time);
    void Resume(const Waiter& waiter);
    // Ends the queue's hold on a wait that was resumed or dropped.
    void Drop(const Waiter& waiter);
    void Clear(WaitQueue& queue);

    // Read at every wait and every step: inline, so the awaiters do not call out for it.
    static inline std::atomic<RoutineScheduler*> s_current{nullptr};
    [[noreturn]] static void ThrowNoRuntime();

    WaitQueue _frameWaits;
    WaitQueue _fixedWaits;
    WaitQueue _endOfFrameWaits;
    int _pendingWaits = 0;
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    Detail::TaskPromiseBase* _tasks = nullptr; // intrusive list of live task frames
    int _stepDepth = 0;
    bool _shutDown = false;
};

// Posts work to the main thread of the current runtime (from any thread). Dropped when no
// runtime exists.
class MainThread {
public:
    static void Post(std::function<void()> callback);
};

} // namespace Engine

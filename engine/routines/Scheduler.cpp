#include "engine/routines/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/time/TimeState.h"

#include <atomic>
#include <stdexcept>

namespace Engine {
namespace {
constexpr double kTimeTolerance = 1e-6;

double GameTime(const TimeState* time) {
    return time ? (time->InFixedStep ? time->FixedTime : time->GameTime) : 0.0;
}
double UnscaledTime(const TimeState* time) { return time ? time->UnscaledTime : 0.0; }
} // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Shutdown();
    RoutineScheduler* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

void RoutineScheduler::ThrowNoRuntime() {
    throw std::logic_error("Engine: no runtime exists; create an Engine::Runtime first");
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { s_current.store(scheduler); }

void RoutineScheduler::Post(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(_postMutex);
    if (_shutDown) return;
    _posted.push_back(std::move(callback));
}

void MainThread::Post(std::function<void()> callback) {
    if (RoutineScheduler* scheduler = RoutineScheduler::TryCurrent()) scheduler->Post(std::move(callback));
}

int RoutineScheduler::PendingWaitCount() const { return _pendingWaits; }

void RoutineScheduler::Register(const Detail::WaitRequest* request, Detail::WaitState* state,
                                Detail::RoutineStrand* strand, std::coroutine_handle<> handle,
                                const CancellationToken* extraToken) {
    if (_shutDown) throw std::logic_error("Engine: the runtime is shutting down; no new waits");
    const TimeState* time = TimeState::TryCurrent();
    const Detail::WaitKind kind = request->Kind;
    WaitQueue& queue = kind == Detail::WaitKind::FixedStep    ? _fixedWaits
                       : kind == Detail::WaitKind::EndOfFrame ? _endOfFrameWaits
                                                              : _frameWaits;
    double until = 0.0;
    switch (kind) {
    case Detail::WaitKind::ScaledSeconds: until = GameTime(time) + request->Seconds; break;
    case Detail::WaitKind::RealSeconds: until = UnscaledTime(time) + request->Seconds; break;
    default: break;
    }
    // Built in place: a Waiter built on the stack and copied in costs more than the rest of
    // the registration (the copy stalls on the stores just made).
    queue.Waits.emplace_back(handle, strand, state, request, extraToken, until, time ? time->FrameCount : 0);
    if (strand) strand->AddReference();
    ++_pendingWaits;
}

bool RoutineScheduler::Ready(const Waiter& w, const TimeState* time) {
    if (w.Request->Token.IsCancellationRequested() || (w.ExtraToken && w.ExtraToken->IsCancellationRequested())) {
        w.State->Canceled = true;
        return true;
    }
    switch (w.Kind) {
    case Detail::WaitKind::FixedStep:
    case Detail::WaitKind::EndOfFrame: return true;
    default: break;
    }
    if ((time ? time->FrameCount : 0) <= w.Frame) return false;
    switch (w.Kind) {
    case Detail::WaitKind::NextFrame: return true;
    case Detail::WaitKind::ScaledSeconds: return GameTime(time) + kTimeTolerance >= w.Until;
    case Detail::WaitKind::RealSeconds: return UnscaledTime(time) + kTimeTolerance >= w.Until;
    case Detail::WaitKind::Condition: {
        const std::function<bool()>& condition = w.Request->Condition;
        if (!condition) return true;
        // The condition lives in the routine's frame: a stop from inside it (or the host going
        // away) waits until it has returned, as a stop from inside a step does.
        const bool wasRunning = w.Strand && w.Strand->Running;
        if (w.Strand) w.Strand->Running = true;
        bool ready;
        try {
            ready = condition();
        } catch (...) {
            w.State->Error = std::current_exception();
            ready = true;
        }
        if (w.Strand) w.Strand->Running = wasRunning;
        return ready;
    }
    default: return true;
    }
}

void RoutineScheduler::Resume(const Waiter& w) {
    if (w.Strand) {
        w.Strand->Resume(w.Handle);
    } else {
        EnterStep();
        w.Handle.resume();
        ExitStep();
    }
}

void RoutineScheduler::Drop(const Waiter& w) {
    --_pendingWaits;
    if (w.Strand) w.Strand->Release();
}

void RoutineScheduler::Process(WaitQueue& queue) {
    if (queue.Processing || _shutDown || queue.Waits.empty()) return;
    queue.Processing = true;
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{queue.Processing};

    // Only the waits present now; the ones registered by this pass go to the emptied Waits and
    // come after the kept ones. Each slot is taken out (its Handle emptied) while its wait is
    // handled, so that a Shutdown from inside a step finds exactly the waits still held; kept
    // waits move forward into handled slots.
    std::vector<Waiter>& current = queue.InPass;
    current.swap(queue.Waits);
    const TimeState* time = TimeState::TryCurrent();
    const size_t count = current.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (_shutDown) return;
        if (i + 4 < count) {
            // The strands and frames of a long queue are scattered over the heap: ask for the
            // ones four waits ahead while this one runs.
            __builtin_prefetch(current[i + 4].Strand);
            __builtin_prefetch(current[i + 4].Handle.address());
        }
        const Waiter w = current[i];
        current[i].Handle = {};
        Detail::RoutineStrand* strand = w.Strand;
        // A stopped routine's frame is gone: drop its wait without looking at it.
        if (strand && (strand->Finished || strand->StopRequested)) {
            Drop(w);
            continue;
        }
        bool ready = Ready(w, time);
        if (_shutDown) {
            Drop(w);
            return;
        }
        if (strand && (strand->Finished || strand->StopRequested)) {
            // Stopped from inside its own condition: it ends now that the condition has returned.
            if (!strand->Finished) strand->Finish();
            Drop(w);
            continue;
        }
        if (ready) {
            Resume(w);
            Drop(w);
        } else {
            current[kept++] = w;
        }
    }
    if (_shutDown) return;
    current.resize(kept);
    if (kept > 0) {
        current.insert(current.end(), queue.Waits.begin(), queue.Waits.end());
        current.swap(queue.Waits);
    }
    current.clear();
}

void RoutineScheduler::Clear(WaitQueue& queue) {
    std::vector<Waiter> waits, current;
    waits.swap(queue.Waits);
    current.swap(queue.InPass);
    for (const Waiter& w : waits)
        if (w.Handle) Drop(w);
    for (const Waiter& w : current)
        if (w.Handle) Drop(w);
}

void RoutineScheduler::RunFixedStepWaits() { Process(_fixedWaits); }
void RoutineScheduler::RunFrameWaits() { Process(_frameWaits); }
void RoutineScheduler::RunEndOfFrameWaits() { Process(_endOfFrameWaits); }

void RoutineScheduler::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        posted.swap(_posted);
    }
    for (auto& callback : posted) {
        EnterStep();
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a main-thread callback: ") + e.what());
        } catch (...) {
            Log::Error("Exception in a main-thread callback");
        }
        ExitStep();
    }
}

void RoutineScheduler::TrackTask(Detail::TaskPromiseBase* promise) {
    promise->Next = _tasks;
    promise->Prev = nullptr;
    if (_tasks) _tasks->Prev = promise;
    _tasks = promise;
}

void RoutineScheduler::UntrackTask(Detail::TaskPromiseBase* promise) {
    if (promise->Prev) promise->Prev->Next = promise->Next;
    else if (_tasks == promise) _tasks = promise->Next;
    if (promise->Next) promise->Next->Prev = promise->Prev;
    promise->Prev = promise->Next = nullptr;
    promise->Scheduler = nullptr;
}

void RoutineScheduler::Shutdown() {
    {
        std::lock_guard lock(_postMutex);
        _shutDown = true;
        _posted.clear();
    }
    Clear(_frameWaits);
    Clear(_fixedWaits);
    Clear(_endOfFrameWaits);
    // Frames of tasks that will never resume. Destroying one may end others (their Task
    // objects lived in it), so take one at a time from the head.
    while (_tasks) {
        Detail::TaskPromiseBase* promise = _tasks;
        UntrackTask(promise);
        if (promise->Frame) promise->Frame.destroy();
    }
}

} // namespace Engine

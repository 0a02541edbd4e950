#include "engine/routines/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/time/TimeState.h"

#include <atomic>
#include <stdexcept>

namespace Engine {
namespace {
std::atomic<RoutineScheduler*> g_current{nullptr};
constexpr double kTimeTolerance = 1e-6;

int64_t CurrentFrame() {
    TimeState* time = TimeState::TryCurrent();
    return time ? time->FrameCount : 0;
}
double CurrentGameTime() {
    TimeState* time = TimeState::TryCurrent();
    return time ? (time->InFixedStep ? time->FixedTime : time->GameTime) : 0.0;
}
double CurrentUnscaledTime() {
    TimeState* time = TimeState::TryCurrent();
    return time ? time->UnscaledTime : 0.0;
}
} // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Shutdown();
    RoutineScheduler* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

RoutineScheduler& RoutineScheduler::Current() {
    RoutineScheduler* scheduler = g_current.load();
    if (!scheduler) throw std::logic_error("Engine: no runtime exists; create an Engine::Runtime first");
    return *scheduler;
}

RoutineScheduler* RoutineScheduler::TryCurrent() { return g_current.load(); }
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { g_current.store(scheduler); }

void RoutineScheduler::Post(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(_postMutex);
    if (_shutDown) return;
    _posted.push_back(std::move(callback));
}

void MainThread::Post(std::function<void()> callback) {
    if (RoutineScheduler* scheduler = RoutineScheduler::TryCurrent()) scheduler->Post(std::move(callback));
}

int RoutineScheduler::PendingWaitCount() const {
    return static_cast<int>(_frameWaits.size() + _fixedWaits.size() + _endOfFrameWaits.size());
}

void RoutineScheduler::Register(const Detail::WaitRequest& request, Detail::WaitState* state,
                                std::shared_ptr<Detail::RoutineStrand> strand, std::coroutine_handle<> handle,
                                const CancellationToken& extraToken) {
    if (_shutDown) throw std::logic_error("Engine: the runtime is shutting down; no new waits");
    Waiter waiter{request.Kind, 0.0, CurrentFrame(), request.Condition, state, std::move(strand), handle,
                  request.Token, extraToken};
    switch (request.Kind) {
    case Detail::WaitKind::ScaledSeconds: waiter.Until = CurrentGameTime() + request.Seconds; break;
    case Detail::WaitKind::RealSeconds: waiter.Until = CurrentUnscaledTime() + request.Seconds; break;
    default: break;
    }
    switch (request.Kind) {
    case Detail::WaitKind::FixedStep: _fixedWaits.push_back(std::move(waiter)); break;
    case Detail::WaitKind::EndOfFrame: _endOfFrameWaits.push_back(std::move(waiter)); break;
    default: _frameWaits.push_back(std::move(waiter)); break;
    }
}

bool RoutineScheduler::Ready(Waiter& w) {
    if (w.Token.IsCancellationRequested() || w.ExtraToken.IsCancellationRequested()) {
        w.State->Canceled = true;
        return true;
    }
    switch (w.Kind) {
    case Detail::WaitKind::FixedStep:
    case Detail::WaitKind::EndOfFrame: return true;
    default: break;
    }
    if (CurrentFrame() <= w.Frame) return false;
    switch (w.Kind) {
    case Detail::WaitKind::NextFrame: return true;
    case Detail::WaitKind::ScaledSeconds: return CurrentGameTime() + kTimeTolerance >= w.Until;
    case Detail::WaitKind::RealSeconds: return CurrentUnscaledTime() + kTimeTolerance >= w.Until;
    case Detail::WaitKind::Condition:
        try {
            return !w.Condition || w.Condition();
        } catch (...) {
            w.State->Error = std::current_exception();
            return true;
        }
    default: return true;
    }
}

void RoutineScheduler::Resume(Waiter& w) {
    if (w.Strand) {
        w.Strand->Resume(w.Handle);
    } else {
        EnterStep();
        w.Handle.resume();
        ExitStep();
    }
}

void RoutineScheduler::Process(std::vector<Waiter>& queue, bool frameQueue) {
    auto current = std::move(queue);
    queue.clear();
    std::vector<Waiter> kept;
    for (auto& w : current) {
        // A stopped routine's frame is gone: drop its wait without looking at it.
        if (w.Strand && (w.Strand->Finished || w.Strand->StopRequested)) continue;
        if (_shutDown) break;
        if (Ready(w)) Resume(w);
        else kept.push_back(std::move(w));
    }
    (void)frameQueue;
    // Waits registered while this pass ran come after the ones kept.
    for (auto& w : queue) kept.push_back(std::move(w));
    queue = std::move(kept);
}

void RoutineScheduler::RunFixedStepWaits() { Process(_fixedWaits, false); }
void RoutineScheduler::RunFrameWaits() { Process(_frameWaits, true); }
void RoutineScheduler::RunEndOfFrameWaits() { Process(_endOfFrameWaits, false); }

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
    _frameWaits.clear();
    _fixedWaits.clear();
    _endOfFrameWaits.clear();
    // Frames of tasks that will never resume. Destroying one may end others (their Task
    // objects lived in it), so take one at a time from the head.
    while (_tasks) {
        Detail::TaskPromiseBase* promise = _tasks;
        UntrackTask(promise);
        if (promise->Frame) promise->Frame.destroy();
    }
}

} // namespace Engine

#include "engine/routines/Routine.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace Detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    if (!Parent && Strand) Strand->Error = std::current_exception();
    else Error = std::current_exception();
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& promise = h.promise();
    RoutineStrand* strand = promise.Strand;
    // A nested routine hands control back to its parent in the same frame, unless a stop was
    // requested: then the strand is torn down when the step returns.
    if (promise.Parent && strand && !strand->StopRequested) return promise.Parent;
    if (!promise.Parent && strand) strand->Finished = true;
    return std::noop_coroutine();
}

void RoutineStrand::Resume(std::coroutine_handle<> h) {
    if (Finished || !Root) return;
    auto keepAlive = shared_from_this();
    RoutineScheduler* scheduler = RoutineScheduler::TryCurrent();
    Running = true;
    if (scheduler) scheduler->EnterStep();
    h.resume();
    if (scheduler) scheduler->ExitStep();
    Running = false;
    if (Finished || StopRequested) Finish();
}

void RoutineStrand::Stop() {
    if (Finished && !Root) return;
    if (Running) {
        StopRequested = true;
        return;
    }
    Finish();
}

void RoutineStrand::Finish() {
    auto keepAlive = shared_from_this();
    Finished = true;
    if (Root) {
        auto root = std::exchange(Root, {});
        root.destroy();
    }
    if (Error) {
        auto error = std::exchange(Error, nullptr);
        std::string where = Host ? Host->RoutineHostDescription() : std::string("a stopped host");
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            // A canceled wait ends the routine quietly.
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine of " + where + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in a routine of " + where + ": unknown exception");
        }
    }
    if (Host) {
        RoutineHost* host = std::exchange(Host, nullptr);
        host->Forget(this);
    }
}

} // namespace Detail

RoutineHost::~RoutineHost() {
    auto strands = std::move(_strands);
    _strands.clear();
    for (auto& strand : strands) {
        strand->Host = nullptr;
        strand->Stop();
    }
}

RoutineHandle RoutineHost::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    std::string reason;
    if (!CanStartCoroutines(reason)) {
        Log::Error(reason.empty() ? "Coroutine couldn't be started" : reason);
        return {};
    }
    static int nextId = 1;
    auto strand = std::make_shared<Detail::RoutineStrand>();
    strand->Root = routine.Release();
    strand->Root.promise().Strand = strand.get();
    strand->Host = this;
    strand->Id = nextId++;
    _strands.push_back(strand);
    RoutineHandle handle(strand);
    strand->Resume(strand->Root);
    return handle;
}

void RoutineHost::StopCoroutine(const RoutineHandle& handle) {
    auto strand = handle._strand.lock();
    if (strand && strand->Host == this) strand->Stop();
}

void RoutineHost::StopAllCoroutines() {
    auto strands = _strands;
    for (auto& strand : strands) strand->Stop();
}

int RoutineHost::RunningCoroutineCount() const {
    return static_cast<int>(std::count_if(_strands.begin(), _strands.end(),
                                          [](auto& s) { return !s->Finished && !s->StopRequested; }));
}

void RoutineHost::Forget(Detail::RoutineStrand* strand) {
    _strands.erase(std::remove_if(_strands.begin(), _strands.end(), [strand](auto& s) { return s.get() == strand; }),
                   _strands.end());
}

} // namespace Engine

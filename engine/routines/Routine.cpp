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

// Out of line on purpose: inlined next to the references that keep a strand alive, the delete
// trips the compiler's use-after-free analysis.
[[gnu::noinline]] void RoutineStrand::Delete(RoutineStrand* strand) { delete strand; }

void RoutineStrand::Resume(std::coroutine_handle<> h) {
    if (Finished || !Root) return;
    // The step may drop every other reference (stop, host destroyed); the strand stays until it returns.
    StrandReference self(this);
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
    StrandReference self(this);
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
    if (Host) Host->Forget(this);
}

} // namespace Detail

RoutineHost::~RoutineHost() {
    // One at a time from the head: a frame destroyed here may stop or start others on this host.
    while (Detail::RoutineStrand* strand = _first) {
        Detail::StrandReference held(strand);
        Forget(strand);
        strand->Stop();
    }
}

void RoutineHost::Link(Detail::RoutineStrand* strand) {
    strand->AddReference();
    strand->Host = this;
    strand->HostPrev = _last;
    strand->HostNext = nullptr;
    if (_last) _last->HostNext = strand;
    else _first = strand;
    _last = strand;
}

void RoutineHost::Forget(Detail::RoutineStrand* strand) {
    if (strand->Host != this) return;
    if (strand->HostPrev) strand->HostPrev->HostNext = strand->HostNext;
    else _first = strand->HostNext;
    if (strand->HostNext) strand->HostNext->HostPrev = strand->HostPrev;
    else _last = strand->HostPrev;
    strand->HostPrev = strand->HostNext = nullptr;
    strand->Host = nullptr;
    strand->Release();
}

RoutineHandle RoutineHost::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    std::string reason;
    if (!CanStartCoroutines(reason)) {
        Log::Error(reason.empty() ? "Coroutine couldn't be started" : reason);
        return {};
    }
    static int nextId = 1;
    auto* strand = new Detail::RoutineStrand();
    strand->Root = routine.Release();
    strand->Root.promise().Strand = strand;
    strand->Id = nextId++;
    Link(strand);
    RoutineHandle handle(strand);
    strand->Resume(strand->Root);
    return handle;
}

void RoutineHost::StopCoroutine(const RoutineHandle& handle) {
    Detail::RoutineStrand* strand = handle._strand.Get();
    if (strand && strand->Host == this) strand->Stop();
}

void RoutineHost::StopAllCoroutines() {
    if (!_first) return;
    // The routines running now, in start order; stopping one may end or start others.
    std::vector<Detail::StrandReference> strands;
    for (Detail::RoutineStrand* s = _first; s; s = s->HostNext) strands.emplace_back(s);
    for (auto& strand : strands) strand->Stop();
}

int RoutineHost::RunningCoroutineCount() const {
    int count = 0;
    for (const Detail::RoutineStrand* s = _first; s; s = s->HostNext)
        if (!s->Finished && !s->StopRequested) ++count;
    return count;
}

} // namespace Engine

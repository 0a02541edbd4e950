#pragma once
// Heap allocations of the measured frames, per frame, as benchmark counters: counted from the
// start of the timed loop (after the warm-up) on the thread that runs the frames.
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace Bench {

inline void ReportAllocationsPerFrame(benchmark::State& state, const Support::AllocationScope& scope) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(scope.Allocations());
    state.counters["allocs_per_frame"] = static_cast<double>(scope.Allocations()) / frames;
    state.counters["alloc_bytes_per_frame"] = static_cast<double>(scope.Bytes()) / frames;
}

} // namespace Bench

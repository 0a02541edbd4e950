#pragma once
// The baseline of the run benchmarks: a plain loop that moves 64 points along the bullet lanes the
// way the bullets fly, with nothing of the engine around it.
#include <benchmark/benchmark.h>

namespace Bench {

// The body of a benchmark: one iteration is one frame of the 64 points.
void MovePlainPoints(benchmark::State& state);

} // namespace Bench

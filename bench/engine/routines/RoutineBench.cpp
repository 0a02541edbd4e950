// A frame routine resumed by the scheduler against a plain std::function call, measured in the
// same run; prints the cost of one resume as a multiple of one callback call.
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kCount = 1000;

class Host : public Engine::Behaviour<Host> {};

Engine::Routine Loop(int& counter) {
    for (;;) {
        ++counter;
        co_await Engine::NextFrame();
    }
}

void BM_CallbackCall(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kCount; ++i) callbacks.emplace_back([&counter] { ++counter; });
    for (auto _ : state) {
        for (auto& callback : callbacks) callback();
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CallbackCall);

void BM_RoutineResume(benchmark::State& state) {
    Engine::Runtime runtime;
    Host* host = Engine::GameObject::Create("host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < kCount; ++i) host->StartCoroutine(Loop(counter));
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResume);

// An empty frame, to show what of the routine figure is the frame itself.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    for (auto _ : state) runtime.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        // Both loops handle kCount items an iteration, so the ratio of the runs is the ratio per item.
        times.PrintRatio("routine_resume", "BM_RoutineResume", "callback_call", "BM_CallbackCall");
    });
}

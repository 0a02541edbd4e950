// A frame routine resumed by the scheduler against a plain std::function call, measured in the
// same run; prints the cost of one resume as a multiple of one callback call.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs) perItem[run.benchmark_name()] = run.GetAdjustedRealTime() / kCount;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perItem;
};

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto call = reporter.perItem.find("BM_CallbackCall");
    auto resume = reporter.perItem.find("BM_RoutineResume");
    if (call != reporter.perItem.end() && resume != reporter.perItem.end() && call->second > 0)
        std::printf("routine resume / callback call: %.1fx\n", resume->second / call->second);
    benchmark::Shutdown();
    return 0;
}

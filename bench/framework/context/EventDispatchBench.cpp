// One event dispatched through a context whose tree holds 100 controllers (a root with 10
// children of 9 children each), every controller listening once, against a plain loop of 100
// std::function calls measured in the same run; prints the dispatch as a multiple of the loop
// (medians of five runs each).
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace Corvane::Essence;

constexpr int kControllers = 100;
CorvaneEvent<int> Scored;

class Listening : public Controller {
public:
    Listening() { AddListener(Scored, this, &Listening::OnScored); }
    void OnScored(const int& value) { Sum += value; }
    int Sum = 0;
};

class BenchContext : public Engine::Behaviour<BenchContext, ContextBase> {
public:
    Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {}
};

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<Listening> listeners(kControllers);
    std::vector<std::function<void(const int&)>> calls;
    for (auto& l : listeners) calls.emplace_back([&l](const int& v) { l.OnScored(v); });
    for (auto _ : state) {
        for (auto& call : calls) call(1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FunctionLoop)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DispatchThroughTree(benchmark::State& state) {
    Engine::Runtime runtime;
    auto* context = Engine::GameObject::Create("context")->AddComponent<BenchContext>();
    for (int branch = 0; branch < 10; ++branch) {
        auto parent = std::make_shared<Listening>();
        for (int leaf = 0; leaf < 9; ++leaf) parent->AddController(std::make_shared<Listening>());
        context->Root().AddController(parent);
    }
    for (auto _ : state) {
        context->DispatchEvent(Scored, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DispatchThroughTree)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto ratio = times.Ratio("BM_DispatchThroughTree/repeats:5_median", "BM_FunctionLoop/repeats:5_median"))
            std::printf("dispatch_through_tree / function_loop, %d controllers / %d calls: %.2fx\n", kControllers,
                        kControllers, *ratio);
    });
}

// One frame of 10,000 running tweens against the bare arithmetic they do: a plain loop that evaluates the same
// easing on 10,000 floats. The ratio shows what the frame routines, the time bookkeeping and the callbacks
// cost on top of the easing itself.

#include "bench/common/SameRunTimes.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;

constexpr int Tweens = 10'000;
constexpr float FrameDelta = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float TotalTime = 1e9f;

class Host : public Engine::Behaviour<Host> {};

void BM_PlainEasingLoop(benchmark::State& state) {
    std::vector<float> elapsed(Tweens, 0.0f);
    std::vector<float> values(Tweens, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < Tweens; ++i) {
            float& e = elapsed[static_cast<std::size_t>(i)];
            e += FrameDelta;
            const float p = e / TotalTime;
            values[static_cast<std::size_t>(i)] = 0.0f + Easing::QuadInOut(p) * (1.0f - 0.0f);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}

void BM_TweenerFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.SetFrameDelta(FrameDelta);
    Host* host = Engine::GameObject::Create("tweens")->AddComponent<Host>();
    std::vector<float> values(Tweens, 0.0f);
    runtime.RunFrame();
    for (int i = 0; i < Tweens; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        host->StartCoroutine(Tweener::TweenValue(0.0f, 1.0f, TotalTime, &Easing::QuadInOut, [slot](float v) { *slot = v; }));
    }
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["running_tweens"] = static_cast<double>(host->RunningCoroutineCount());
}

BENCHMARK(BM_PlainEasingLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto ratio = times.Ratio("BM_TweenerFrame", "BM_PlainEasingLoop"))
            std::printf("tweener_frame / plain_easing_loop, %d tweens: %.2fx\n", Tweens, *ratio);
    });
}

// One frame of 10,000 running tweens against the bare arithmetic they do: a plain loop that evaluates the same
// easing on 10,000 floats. The ratio shows what the frame routines, the time bookkeeping and the callbacks
// cost on top of the easing itself.

#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;

constexpr int Tweens = 10'000;
constexpr float FrameDelta = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float TotalTime = 1e9f;

double PlainLoopNanos = 0.0;

class Host : public Engine::Behaviour<Host> {};

void BM_PlainEasingLoop(benchmark::State& state) {
    std::vector<float> elapsed(Tweens, 0.0f);
    std::vector<float> values(Tweens, 0.0f);
    const auto start = std::chrono::steady_clock::now();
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
    PlainLoopNanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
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
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
    const double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
    state.counters["running_tweens"] = static_cast<double>(host->RunningCoroutineCount());
    if (PlainLoopNanos > 0.0) state.counters["x_plain_loop"] = nanos / PlainLoopNanos;
}

// The baseline runs first so that the ratio is measured against it in the same run.
BENCHMARK(BM_PlainEasingLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// Signal::Invoke with 1, 10 and 100 listeners, against a plain loop over as many std::function
// calls and against boost::signals2 with as many slots, all measured in the same run; prints
// each as a multiple of the plain loop.
#include "bench/common/SameRunTimes.h"
#include "framework/events/Signal.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::Signals::Callback;
using Corvane::Signals::Signal;

struct Listener {
    int Count = 0;
    void OnFired() { ++Count; }
};

void BM_FunctionLoop(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    std::vector<std::function<void()>> calls;
    for (auto& l : listeners) calls.emplace_back([&l] { l.OnFired(); });
    for (auto _ : state) {
        for (auto& call : calls) call();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_SignalInvoke(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    Signal<> signal;
    for (auto& l : listeners) signal.AddListener(&l, &Listener::OnFired);
    for (auto _ : state) {
        signal.Invoke();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SignalInvoke)->Arg(1)->Arg(10)->Arg(100);

void BM_TypedSignalInvoke(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<int> sums(n);
    Signal<int> signal;
    for (auto& s : sums) signal.AddListener(Callback<const int&>([&s](int v) { s += v; }));
    for (auto _ : state) {
        signal.Invoke(1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypedSignalInvoke)->Arg(1)->Arg(10)->Arg(100);

void BM_BoostSignals2Invoke(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    boost::signals2::signal<void()> signal;
    for (auto& l : listeners) signal.connect([&l] { l.OnFired(); });
    for (auto _ : state) {
        signal();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoostSignals2Invoke)->Arg(1)->Arg(10)->Arg(100);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        for (const char* n : {"1", "10", "100"})
            for (const char* subject : {"BM_SignalInvoke", "BM_TypedSignalInvoke", "BM_BoostSignals2Invoke"})
                if (auto ratio = times.Ratio(std::string(subject) + "/" + n, std::string("BM_FunctionLoop/") + n))
                    std::printf("%s with %s listeners / std::function loop: %.2fx\n", subject + 3, n, *ratio);
    });
}

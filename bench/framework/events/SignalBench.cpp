// Signal::Invoke with 1, 10 and 100 listeners (member functions given at run time or bound in
// the code; lambdas taking a value), and an event bus delivering a CorvaneEvent to as many bound
// member functions, against a plain loop over as many std::function calls and against boost::signals2
// with as many slots, all measured in the same run; prints each as a multiple of the plain loop,
// and the signal against boost. Each runs five times on a machine that may be busy; the ratios are
// of the medians.
#include "bench/common/SameRunTimes.h"
#include "framework/events/EventBus.h"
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
    void OnValue(const int& value) { Count += value; }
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
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_SignalInvoke)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

// The member function bound in the code: one indirect call per listener.
void BM_BoundSignalInvoke(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    Signal<> signal;
    for (auto& l : listeners) signal.AddListener<&Listener::OnFired>(&l);
    for (auto _ : state) {
        signal.Invoke();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoundSignalInvoke)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_TypedSignalInvoke)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EventBusReceive(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    Corvane::Essence::CorvaneEvent<int> scored;
    Corvane::Essence::EventBus bus;
    for (auto& l : listeners) bus.AddListener(scored, Callback<const int&>::Bind<&Listener::OnValue>(&l));
    for (auto _ : state) {
        bus.ReceiveEvent(scored, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventBusReceive)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_BoostSignals2Invoke)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    struct Line {
        const char* Subject;
        const char* Name;
        const char* Baseline;
        const char* BaselineName;
    };
    const Line lines[] = {
        {"BM_SignalInvoke", "signal_invoke", "BM_FunctionLoop", "function_loop"},
        {"BM_BoundSignalInvoke", "bound_signal_invoke", "BM_FunctionLoop", "function_loop"},
        {"BM_TypedSignalInvoke", "typed_signal_invoke", "BM_FunctionLoop", "function_loop"},
        {"BM_EventBusReceive", "event_bus_receive", "BM_FunctionLoop", "function_loop"},
        {"BM_BoostSignals2Invoke", "boost_signals2_invoke", "BM_FunctionLoop", "function_loop"},
        {"BM_SignalInvoke", "signal_invoke", "BM_BoostSignals2Invoke", "boost_signals2_invoke"},
    };
    return Bench::RunWithSummary(argc, argv, [&](const Bench::SameRunTimes& times) {
        for (const char* n : {"1", "10", "100"})
            for (const Line& line : lines)
                if (auto ratio = times.Ratio(std::string(line.Subject) + "/" + n + "/repeats:5_median",
                                             std::string(line.Baseline) + "/" + n + "/repeats:5_median"))
                    std::printf("%s / %s, %s listeners: %.2fx\n", line.Name, line.BaselineName, n, *ratio);
    });
}

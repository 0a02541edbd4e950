// Resolving a service with three injected dependencies from the container (a new service per
// request, its three dependencies cached singletons), against a std::function that builds the
// same service from the same three objects, and against one plain std::function call, all in
// the same run; prints the resolve as a multiple of each.
#include "bench/common/SameRunTimes.h"
#include "engine/reflect/Reflect.h"
#include "framework/container/DIContainer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Bench {

class Model {
public:
    Model() = default;
};
REFLECT_TYPE(Model);
class Clock {
public:
    Clock() = default;
};
REFLECT_TYPE(Clock);
class Settings {
public:
    Settings() = default;
};
REFLECT_TYPE(Settings);

class Service {
public:
    Service(std::shared_ptr<Model> model, std::shared_ptr<Clock> clock, std::shared_ptr<Settings> settings)
        : TheModel(std::move(model)), TheClock(std::move(clock)), TheSettings(std::move(settings)) {}
    std::shared_ptr<Model> TheModel;
    std::shared_ptr<Clock> TheClock;
    std::shared_ptr<Settings> TheSettings;
};
REFLECT_TYPE(Service);

} // namespace Bench

namespace {

using namespace Bench;

void BM_FunctionCall(benchmark::State& state) {
    int counter = 0;
    std::function<void()> call = [&counter] { ++counter; };
    for (auto _ : state) {
        call();
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_FunctionCall);

void BM_HandWrittenFactory(benchmark::State& state) {
    auto model = std::make_shared<Model>();
    auto clock = std::make_shared<Clock>();
    auto settings = std::make_shared<Settings>();
    std::function<std::shared_ptr<Service>()> make = [&] { return std::make_shared<Service>(model, clock, settings); };
    for (auto _ : state) benchmark::DoNotOptimize(make());
}
BENCHMARK(BM_HandWrittenFactory);

void BM_ContainerResolve(benchmark::State& state) {
    Corvane::Dependency::DIContainer container;
    container.Bind<Model>();
    container.Bind<Clock>();
    container.Bind<Settings>();
    container.Bind<Service>().AsMultiply();
    container.Initialize();
    for (auto _ : state) benchmark::DoNotOptimize(container.GetInstance<Service>());
}
BENCHMARK(BM_ContainerResolve);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        const std::pair<const char*, const char*> baselines[] = {{"BM_FunctionCall", "function_call"},
                                                                 {"BM_HandWrittenFactory", "hand_written_factory"}};
        for (const auto& [base, name] : baselines)
            if (auto ratio = times.Ratio("BM_ContainerResolve", base))
                std::printf("container_resolve / %s, a service of 3 dependencies: %.1fx\n", name, *ratio);
    });
}

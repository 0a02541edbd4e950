#include "bench/common/SameRunTimes.h"

namespace Bench {

void SameRunTimes::ReportRuns(const std::vector<Run>& runs) {
    for (auto& run : runs)
        if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> SameRunTimes::Time(const std::string& name) const {
    auto it = times.find(name);
    if (it == times.end()) return std::nullopt;
    return it->second;
}

std::optional<double> SameRunTimes::Ratio(const std::string& subject, const std::string& baseline) const {
    auto top = Time(subject);
    auto bottom = Time(baseline);
    if (!top || !bottom || *bottom <= 0) return std::nullopt;
    return *top / *bottom;
}

int RunWithSummary(int argc, char** argv, const std::function<void(const SameRunTimes&)>& summary) {
    benchmark::Initialize(&argc, argv);
    SameRunTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench

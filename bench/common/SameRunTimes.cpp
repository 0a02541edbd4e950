/*
 * Records benchmark times while they are printed to the console, then compares them. ReportRuns
 * fills the maps as results arrive, and the lookups only read them, so RunWithSummary calls the
 * summary after all selected benchmarks have run.
 */
#include "bench/common/SameRunTimes.h"

#include <cstdio>

namespace Bench {

void SameRunTimes::ReportRuns(const std::vector<Run>& runs) {
    for (auto& run : runs) {
        if (run.error_occurred) continue;
        // With --benchmark_repetitions the median stands for the benchmark (a busy machine makes
        // single runs wander); otherwise the one run does.
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // A median's full name carries a suffix; the plain run name gives it the key a single run
        // would have.
        const std::string name = median ? run.run_name.str() : run.benchmark_name();
        // Once a median is stored, single runs no longer replace it.
        if (!median && medians.count(name)) continue;
        if (median) medians.insert(name);
        times[name] = run.GetAdjustedRealTime();
        // Seconds make ratios independent of each benchmark's unit: 12 ms is stored as 0.012.
        seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> SameRunTimes::Time(const std::string& name) const {
    auto it = times.find(name);
    if (it == times.end()) return std::nullopt;
    return it->second;
}

std::optional<double> SameRunTimes::Ratio(const std::string& subject, const std::string& baseline) const {
    auto top = seconds.find(subject);
    auto bottom = seconds.find(baseline);
    // A zero baseline gives no ratio, which also avoids dividing by it.
    if (top == seconds.end() || bottom == seconds.end() || bottom->second <= 0) return std::nullopt;
    return top->second / bottom->second;
}

void SameRunTimes::PrintRatio(const std::string& subjectName, const std::string& subjectBenchmark,
                              const std::string& baselineName, const std::string& baselineBenchmark) const {
    if (auto ratio = Ratio(subjectBenchmark, baselineBenchmark))
        std::printf("%s / %s: %.2fx\n", subjectName.c_str(), baselineName.c_str(), *ratio);
    else
        std::printf("%s / %s: not measured\n", subjectName.c_str(), baselineName.c_str());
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

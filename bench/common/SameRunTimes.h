#pragma once
// The console report of a benchmark program, keeping each finished run's time by benchmark name so
// that main can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Bench {

class SameRunTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The adjusted real time of a run, in that benchmark's own time unit; empty when the run was not
    // selected or failed.
    std::optional<double> Time(const std::string& name) const;

    // subject / baseline, when both ran and the baseline took any time at all (whatever time
    // unit each reports in).
    std::optional<double> Ratio(const std::string& subject, const std::string& baseline) const;

    // Prints one ratio line, always subject over baseline under names a reader can tell apart:
    //     main_scene_frame / empty_frame: 12.30x
    // ("not measured" when either benchmark did not run). Use it for every ratio a benchmark
    // program reports, so that no figure reads the other way round.
    void PrintRatio(const std::string& subjectName, const std::string& subjectBenchmark,
                    const std::string& baselineName, const std::string& baselineBenchmark) const;

private:
    std::map<std::string, double> times;
    std::map<std::string, double> seconds;
    std::set<std::string> medians;
};

// Runs the benchmarks the command line selects, reporting them to the console, then hands the
// times to summary for the ratio lines. Returns main's exit code.
int RunWithSummary(int argc, char** argv, const std::function<void(const SameRunTimes&)>& summary);

} // namespace Bench

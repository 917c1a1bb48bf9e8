#pragma once
// Google Benchmark's console table, and afterwards one line per pair of
// benchmarks: "ratio NAME R", R the median of the first over the median of
// its anchor, both from the same run. main() adds the repetitions and the
// random interleaving that keep such a ratio steady on a noisy machine; with
// REGRESSION_BENCH_SMOKE set, each benchmark runs once, briefly, so that a
// benchmark that fails is seen in a minute (the ratios then come from that
// one run and are no measurement).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline bool Smoke() { return std::getenv("REGRESSION_BENCH_SMOKE") != nullptr; }

struct Ratio {
    const char* name;
    const char* measured;  // benchmark function names
    const char* anchor;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a log holds plain lines.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (Smoke() && run.run_type == Run::RT_Iteration))
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(const std::vector<Ratio>& ratios) const {
        for (const Ratio& ratio : ratios) {
            const auto measured = medians_.find(ratio.measured), anchor = medians_.find(ratio.anchor);
            if (measured == medians_.end() || anchor == medians_.end() || anchor->second <= 0) continue;
            std::printf("ratio %s %.2f\n", ratio.name, measured->second / anchor->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

// Runs every benchmark of the program with steady defaults, then prints
// the ratios.
inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string once = "--benchmark_min_time=0.01";
    if (Smoke())
        arguments.insert(arguments.begin() + 1, once.data());
    else
        arguments.insert(arguments.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    reporter.PrintRatios(ratios);
    return 0;
}

}  // namespace bench

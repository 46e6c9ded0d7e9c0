// The main of every benchmark program: Google Benchmark's table, then one summary line per
// benchmark with its time and the counters that compare it (ratios to a baseline of the same run,
// speedups, frames of 60 Hz, drawing objects made), so that a run reads at a glance.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Compares(const std::string& counter) {
    for (const char* part : {"ratio", "speedup", "frames", "gdi_objects", "threads"})
        if (counter.find(part) != std::string::npos)
            return true;
    return false;
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            std::string line = run.benchmark_name() + ": ";
            char text[64];
            std::snprintf(text, sizeof text, "%.4g %s", run.GetAdjustedRealTime(),
                          benchmark::GetTimeUnitString(run.time_unit));
            line += text;
            for (const auto& [name, counter] : run.counters)
                if (Compares(name)) {
                    std::snprintf(text, sizeof text, ", %s %.3g", name.c_str(), counter.value);
                    line += text;
                }
            lines_.push_back(line);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nSummary\n");
        for (const std::string& line : lines_)
            std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    std::vector<std::string> lines_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#include "support/Goals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace olt::bench {

namespace {
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> realNs;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                realNs[r.benchmark_name()] = r.GetAdjustedRealTime()
                    * (r.time_unit == benchmark::kMillisecond ? 1e6
                       : r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int runWithGoals(int argc, char **argv, const std::vector<Goal> &goals)
{
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int missed = 0;
    std::printf("\n%-48s %12s %12s %8s %6s  %s\n", "goal", "time ms", "ref ms", "ratio", "max",
                "verdict");
    for (const Goal &g : goals) {
        auto s = reporter.realNs.find(g.subject);
        auto r = reporter.realNs.find(g.reference);
        if (s == reporter.realNs.end() || r == reporter.realNs.end() || r->second <= 0) {
            std::printf("%-48s %12s %12s %8s %6.1f  not run\n", g.what.c_str(), "-", "-", "-",
                        g.maxRatio);
            continue;
        }
        const double ratio = s->second / r->second;
        const bool ok = ratio <= g.maxRatio;
        missed += ok ? 0 : 1;
        std::printf("%-48s %12.3f %12.3f %8.2f %6.1f  %s\n", g.what.c_str(), s->second / 1e6,
                    r->second / 1e6, ratio, g.maxRatio, ok ? "met" : "MISSED");
    }
    return missed == 0 ? 0 : 1;
}

} // namespace olt::bench

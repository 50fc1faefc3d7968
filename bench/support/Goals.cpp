/*
 * Runs the registered Google Benchmark suite through a reporter that keeps, for each benchmark
 * name, the CPU time and counters of its fastest iteration run. It then turns each Goal into one
 * row of a verdict table. toNs brings every reported time to nanoseconds, so runs shown in
 * different units can be compared. A goal's ratio is either a counter the subject reported itself
 * or the subject's CPU time over the reference's. The process returns 1 when any goal with a
 * positive limit has a ratio above that limit.
 */
#include "support/Goals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace olt::bench {

namespace {

// Reported times are in the run's display unit; nanoseconds, and any unit not listed, pass through
// unchanged.
double toNs(double t, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kSecond:
        return t * 1e9;
    case benchmark::kMillisecond:
        return t * 1e6;
    case benchmark::kMicrosecond:
        return t * 1e3;
    case benchmark::kNanosecond:
        break;
    }
    return t;
}

// Keeps, per benchmark, the fastest of its repetitions: the run least
// disturbed by the neighbours. Counters come from that same run.
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    struct Seen
    {
        double cpuNs = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Seen> seen;

    CapturingReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // Aggregate rows such as mean or median, and runs that called SkipWithError, are left
            // out, so only real iteration runs can become the stored best.
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const std::string name = r.run_name.str();
            const double cpu = toNs(r.GetAdjustedCPUTime(), r.time_unit);
            auto it = seen.find(name);
            // An equal or slower time keeps the stored run, so on a tie the first run seen wins.
            if (it != seen.end() && it->second.cpuNs <= cpu)
                continue;
            Seen s;
            s.cpuNs = cpu;
            for (const auto &[key, counter] : r.counters)
                s.counters[key] = counter.value;
            seen[name] = s;
        }
        // Forwarding keeps the usual tabular console output alongside the capture.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int runWithGoals(int argc, char **argv, const std::vector<Goal> &goals, bool fixedHeap)
{
#if defined(__GLIBC__)
    // glibc moves its mmap and trim thresholds after each big free, so the
    // cost of a multi-megabyte buffer (page faults, dear in this VM) would
    // depend on which benchmark ran before. Fixed thresholds give every
    // benchmark, and its reference, the same warmed-up heap.
    if (fixedHeap) {
        // An mmap threshold of 256 MiB keeps allocations below that size on the heap, and a trim
        // threshold of 512 MiB keeps freed memory in the process instead of returning it to the
        // system.
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
    }
#else
    (void)fixedHeap;
#endif
    // Initialize removes the flags it recognises from argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int missed = 0;
    std::printf("\n%-52s %11s %11s %8s %7s  %s\n", "goal", "cpu ms", "ref ms", "ratio", "max",
                "verdict");
    // A benchmark with fixed iterations or repetitions carries them in its name.
    auto find = [&reporter](const std::string &name) {
        auto it = reporter.seen.find(name);
        if (it == reporter.seen.end())
            it = std::find_if(reporter.seen.begin(), reporter.seen.end(),
                              [&name](const auto &entry) {
                                  // With no exact match, the first stored name in map order that
                                  // starts with the goal name plus one of these suffixes is used;
                                  // for example, BM_X matches BM_X/iterations:2.
                                  return entry.first.rfind(name + "/iterations:", 0) == 0 ||
                                         entry.first.rfind(name + "/repeats:", 0) == 0;
                              });
        return it;
    };
    for (const Goal &g : goals) {
        auto s = find(g.subject);
        if (s == reporter.seen.end()) {
            std::printf("%-52s %11s %11s %8s %7.2f  not run\n", g.what.c_str(), "-", "-", "-",
                        g.maxRatio);
            continue;
        }
        const double subjectMs = s->second.cpuNs / 1e6;
        double ratio = -1;
        char ref[32] = "-";
        // A counter goal takes precedence over a reference. A missing counter, or a reference that
        // did not run or has zero CPU time, leaves the ratio at -1.
        if (!g.counter.empty()) {
            auto c = s->second.counters.find(g.counter);
            if (c != s->second.counters.end())
                ratio = c->second;
        } else if (!g.reference.empty()) {
            auto r = find(g.reference);
            if (r != reporter.seen.end() && r->second.cpuNs > 0) {
                ratio = s->second.cpuNs / r->second.cpuNs;
                std::snprintf(ref, sizeof ref, "%.3f", r->second.cpuNs / 1e6);
            }
        }
        char ratioText[32] = "-";
        if (ratio >= 0)
            std::snprintf(ratioText, sizeof ratioText, "%.3f", ratio);
        char maxText[32] = "-";
        if (g.maxRatio > 0)
            std::snprintf(maxText, sizeof maxText, "%.2f", g.maxRatio);
        const char *verdict = "reported";
        // Only goals with a positive limit get a verdict, and a goal without a ratio is marked not
        // run without counting as missed; for example, 12 ms against a 3 ms reference gives 4.000,
        // which is met under a limit of 10.
        if (g.maxRatio > 0) {
            if (ratio < 0) {
                verdict = "not run";
            } else if (ratio <= g.maxRatio) {
                verdict = "met";
            } else {
                verdict = "MISSED";
                ++missed;
            }
        }
        std::printf("%-52s %11.3f %11s %8s %7s  %s\n", g.what.c_str(), subjectMs, ref, ratioText,
                    maxText, verdict);
    }
    std::fflush(stdout);
    return missed == 0 ? 0 : 1;
}

} // namespace olt::bench

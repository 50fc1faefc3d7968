#include "base/Gbk.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/PipelineRig.h"
#include "support/Reference.h"

#include <benchmark/benchmark.h>

namespace {

using namespace olt;

// Registered-ONT table with a page break every 40 rows, the
// way the OLT sends it.
QByteArray listing(qsizetype size)
{
    QByteArray out = "display ont info 0 1 3 all\r\n";
    for (int i = 0; out.size() < size; ++i) {
        out += base::toGbk(
            QStringLiteral(
                "  0/ 1/3  %1  48575443%2  激活        在线     正常     匹配     否\r\n")
                .arg(i % 128, 3)
                .arg(i, 8, 16, QLatin1Char('0')));
        if (i % 40 == 39)
            out += bench::pagingPrompt() + bench::pagingErase();
    }
    return out + "\r\nMA5680T(config)#";
}

QByteArray configuration(qsizetype size)
{
    QByteArray out = "display current-configuration simple\r\n";
    for (int i = 0; out.size() < size; ++i)
        out += base::toGbk(
            QStringLiteral(
                " ont add 3 %1 sn-auth \"48575443%2\" omci ont-lineprofile-id 10 desc \"楼道\"\r\n")
                .arg(i % 128)
                .arg(i, 8, 16, QLatin1Char('0')));
    return out + "\r\nMA5680T(config)#";
}

constexpr qsizetype kMiB = 1024 * 1024;

// The reply through a fresh pipeline per iteration, in 1,460-byte chunks; the
// run fails unless the reply reached its target (`reached`).
template<typename Reached>
void feedInChunks(const QByteArray &reply, benchmark::State &state, Reached reached)
{
    bench::PipelineRig rig;
    rig.targets.fields.listPort = QStringLiteral("3");
    for (auto _ : state) {
        rig.reset();
        for (qsizetype at = 0; at < reply.size(); at += 1460)
            rig.pipeline->onChunk(reply.mid(at, 1460));
    }
    if (!reached(rig.targets))
        state.SkipWithError("reply not dispatched");
    state.counters["reply_bytes"] = double(reply.size());
}

void BM_PipelineListing(benchmark::State &state)
{
    feedInChunks(listing(state.range(0) * kMiB), state,
                 [](const bench::BenchTargets &t) { return t.ontRows > 0; });
}
BENCHMARK(BM_PipelineListing)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PipelineConfiguration(benchmark::State &state)
{
    feedInChunks(configuration(state.range(0) * kMiB), state,
                 [](const bench::BenchTargets &t) { return t.paneChars > 0; });
}
BENCHMARK(BM_PipelineConfiguration)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Printed for scale beside the pipeline's absolute times.
void BM_ReferenceReply(benchmark::State &state)
{
    const QByteArray bytes = listing(5 * kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::reference(bytes));
}
BENCHMARK(BM_ReferenceReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(argc, argv,
                                    // Linear cost: five times the reply may take about five times
                                    // as long (a quadratic pipeline takes twenty-five times).
                                    {{"BM_PipelineListing/5", "BM_PipelineListing/1", 6.5,
                                      "ONT listing, 5 MiB against 1 MiB, paged"},
                                     {"BM_PipelineConfiguration/5", "BM_PipelineConfiguration/1",
                                      6.5, "running configuration, 5 MiB against 1 MiB"}});
}

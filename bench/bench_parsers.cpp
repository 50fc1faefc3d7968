// Reply tables to rows: GBK bytes in, parsed rows out.
#include "base/Gbk.h"
#include "replies/ReplyParsers.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/Reference.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const QByteArray &ontList(int rows)
{
    static std::map<int, QByteArray> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, olt::bench::ontListReply(rows)).first;
    return it->second;
}

const QByteArray &autoFound()
{
    static const QByteArray reply = olt::bench::autoFoundReply(1000);
    return reply;
}

void BM_ParseOntList(benchmark::State &state)
{
    const QByteArray &bytes = ontList(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<olt::replies::OntRow> parsed =
            olt::replies::parseOntList(olt::base::fromGbk(bytes));
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    if (rows != state.range(0))
        state.SkipWithError("wrong row count");
    state.counters["rows"] = double(rows);
    state.counters["reply_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseOntList)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

void BM_ReferenceOntList(benchmark::State &state)
{
    const QByteArray &bytes = ontList(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceOntList)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

void BM_ParseAutoFound(benchmark::State &state)
{
    const QByteArray &bytes = autoFound();
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<olt::replies::AutoFoundRow> parsed =
            olt::replies::parseAutoFound(olt::base::fromGbk(bytes));
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    if (rows != 1000)
        state.SkipWithError("wrong row count");
    state.counters["rows"] = double(rows);
    state.counters["reply_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseAutoFound)->Unit(benchmark::kMillisecond);

void BM_ReferenceAutoFound(benchmark::State &state)
{
    const QByteArray &bytes = autoFound();
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceAutoFound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_ParseOntList/4096", "BM_ReferenceOntList/4096", 3.0, "1. ONT list parse, 4,096 rows"},
         {"BM_ParseOntList/32768", "BM_ReferenceOntList/32768", 3.0,
          "1. ONT list parse, 32,768 rows"},
         {"BM_ParseAutoFound", "BM_ReferenceAutoFound", 3.0, "2. auto-found parse, 1,000 blocks"}});
}

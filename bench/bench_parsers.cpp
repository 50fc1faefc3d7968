// Reply tables to rows: GBK bytes in, parsed rows out.
#include "base/Gbk.h"
#include "replies/OpticalParser.h"
#include "replies/ReplyParsers.h"
#include "replies/ReplyProgress.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/Reference.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Caches one generated reply per row count, so the 4,096 and 32,768 variants are each built once
// and shared by the parse, progress and reference benchmarks; the returned references stay valid
// because std::map never moves its nodes on insert.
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

// A board's optical read in the Chinese layout: 32 ports of 128 ONTs, each
// port with its echo, its table and the prompt; every 16th ONT offline.
const QByteArray &optical()
{
    // Built once by the lambda on first call; each port adds the command echo, a dashed header
    // with the Chinese column names, 128 rows and a closing rule.
    static const QByteArray reply = [] {
        QString text = QStringLiteral("interface gpon 0/3\r\n\r\n");
        const QString prompt = QStringLiteral("MA5680T(config-if-gpon-0/3)#");
        const QString dashes = QStringLiteral("  ") + QString(77, u'-') + QStringLiteral("\r\n");
        for (int port = 0; port < 32; ++port) {
            text +=
                prompt + QStringLiteral("display ont optical-info %1 all | no-more\r\n").arg(port);
            text += dashes +
                    QStringLiteral("  ONT  接收光功率  发送光功率  OLT接收光功率  温度         "
                                   "电压     偏置电流  距离\r\n"
                                   "  ID   (dBm)       (dBm)       (dBm)          (C)          "
                                   "(V)      (mA)      (m)\r\n") +
                    dashes;
            for (int id = 0; id < 128; ++id) {
                // Ids 7, 23, 39 … 119 give every port eight offline rows that hold only dashes.
                if (id % 16 == 7) {
                    text += QStringLiteral("  %1  -           -           -              -     "
                                           "       -        -         -\r\n")
                                .arg(id, 3);
                    continue;
                }
                // Online values vary with the id; for id 12 the row reads -18.12, 2.84, -21.36,
                // 42, 3.212, 17 and 594.
                text += QStringLiteral("  %1  -%2.%3      2.%4        -%5.%6         %7        "
                                       "   3.%8    %9        %10\r\n")
                            .arg(id, 3)
                            .arg(16 + id % 10)
                            .arg(id % 100, 2, 10, QLatin1Char('0'))
                            .arg((id * 7) % 100, 2, 10, QLatin1Char('0'))
                            .arg(18 + id % 9)
                            .arg((id * 3) % 100, 2, 10, QLatin1Char('0'))
                            .arg(30 + id % 25)
                            .arg(200 + id % 100)
                            .arg(5 + id % 15, -2)
                            .arg(150 + id * 37);
            }
            text += dashes + QStringLiteral("\r\n");
        }
        text += prompt + QStringLiteral("quit\r\n\r\nMA5680T(config)#");
        // Encoded to GBK once here; the benchmarks decode it themselves.
        return olt::base::toGbk(text);
    }();
    return reply;
}

void BM_ParseOptical(benchmark::State &state)
{
    const QByteArray &bytes = optical();
    qsizetype rows = 0;
    for (auto _ : state) {
        // Decoding sits inside the timed loop, so the measured time covers GBK to QString plus
        // parsing.
        const olt::replies::OpticalReply parsed =
            olt::replies::parseOptical(olt::base::fromGbk(bytes));
        rows = parsed.rows.size();
        benchmark::DoNotOptimize(parsed.rows.data());
    }
    // 4,096 is 32 ports × 128 ids, so the eight dash-only rows per port must come out as rows too.
    if (rows != 4096)
        state.SkipWithError("wrong row count");
    state.counters["rows"] = double(rows);
    state.counters["reply_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseOptical)->Unit(benchmark::kMillisecond);

void BM_ReferenceOptical(benchmark::State &state)
{
    const QByteArray &bytes = optical();
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceOptical)->Unit(benchmark::kMillisecond);

void BM_ParseOntList(benchmark::State &state)
{
    // state.range(0) is the row count given through Arg, either 4,096 or 32,768.
    const QByteArray &bytes = ontList(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<olt::replies::OntRow> parsed =
            olt::replies::parseOntList(olt::base::fromGbk(bytes));
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    // Only the last iteration's count is checked; a mismatch marks the run as an error instead of
    // reporting its time.
    if (rows != state.range(0))
        state.SkipWithError("wrong row count");
    state.counters["rows"] = double(rows);
    state.counters["reply_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseOntList)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

// The count of ONTs so far that the status bar shows while a listing
// arrives, fed the reply's text in 1 KiB pieces as the dispatcher does.
void BM_ProgressOntList(benchmark::State &state)
{
    const QString text = olt::base::fromGbk(ontList(int(state.range(0))));
    int onts = 0;
    for (auto _ : state) {
        // A new ReplyProgress for each iteration, so the count starts from zero every time.
        olt::replies::ReplyProgress progress;
        // Slices are 1,024 UTF-16 units of the decoded text, not bytes, and fixed offsets can cut
        // a row in two; the final count must still equal the row count.
        for (qsizetype at = 0; at < text.size(); at += 1024)
            progress.add(QStringView(text).mid(at, 1024));
        onts = progress.onts();
        benchmark::DoNotOptimize(onts);
    }
    if (onts != state.range(0))
        state.SkipWithError("wrong ONT count");
}
BENCHMARK(BM_ProgressOntList)->Arg(32768)->Unit(benchmark::kMillisecond);

void BM_ReferenceOntList(benchmark::State &state)
{
    // Uses the same cached reply as the parse benchmark of equal size, so both times come from
    // identical bytes.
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
    // Each parse benchmark is set against the reference pass over the same bytes with a factor of
    // 3.0; the Arg suffix in the names picks one size.
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_ParseOntList/4096", "BM_ReferenceOntList/4096", 3.0, "ONT list parse, 4,096 rows"},
         {"BM_ParseOntList/32768", "BM_ReferenceOntList/32768", 3.0, "ONT list parse, 32,768 rows"},
         {"BM_ParseAutoFound", "BM_ReferenceAutoFound", 3.0, "auto-found parse, 1,000 blocks"},
         {"BM_ParseOptical", "BM_ReferenceOptical", 3.0, "optical parse, 4,096 rows"}});
}

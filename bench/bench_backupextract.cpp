/*
 * Times extraction of ONT records from a synthetic full-chassis backup that is built once and
 * shared by all three benchmarks. BM_ExtractGpon parses the bytes in memory. BM_ExtractFile writes
 * them to a temporary MA5680T.cfg, then times reading that file and writing the outputs.
 * BM_ReferenceBackup runs the reference pass over the same bytes, and main sets both extraction
 * benchmarks against it.
 */
#include "provisioning/BackupExtraction.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/Reference.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A full chassis: 16 boards × 16 ports × 128 ONTs = 32,768 ONTs, with the
// port settings and native-VLAN lines a real backup carries (about 9 MB).
const QByteArray &bigBackup()
{
    static const QByteArray cfg = olt::bench::backupFile(32768);
    return cfg;
}

void BM_ExtractGpon(benchmark::State &state)
{
    const QByteArray &cfg = bigBackup();
    qsizetype onts = 0;
    // Filled through the out-pointer on every call; the value left after the last iteration
    // becomes the onts counter.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            olt::provisioning::extractOnts(cfg, olt::provisioning::Pon::Gpon, &onts));
    state.counters["onts"] = double(onts);
    state.counters["file_bytes"] = double(cfg.size());
}
BENCHMARK(BM_ExtractGpon)->Unit(benchmark::kMillisecond);

// The whole button: read the file, write both outputs.
void BM_ExtractFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString cfgPath = QDir(dir.path()).filePath(QStringLiteral("MA5680T.cfg"));
    {
        QFile f(cfgPath);
        f.open(QIODevice::WriteOnly);
        f.write(bigBackup());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::provisioning::extractBackupFile(cfgPath, dir.path()));
}
BENCHMARK(BM_ExtractFile)->Unit(benchmark::kMillisecond);

void BM_ReferenceBackup(benchmark::State &state)
{
    const QByteArray &cfg = bigBackup();
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(cfg));
}
BENCHMARK(BM_ReferenceBackup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_ExtractGpon", "BM_ReferenceBackup", 3.0, "backup extraction, 32,768 ONTs"},
         {"BM_ExtractFile", "BM_ReferenceBackup", 0,
          "backup extraction with file read and writes"}});
}

#include "provisioning/BackupExtraction.h"
#include "support/Goals.h"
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
    static const QByteArray cfg = [] {
        QByteArray b;
        b.reserve(10 * 1024 * 1024);
        b += "#\r\n[gpon]\r\n";
        for (int slot = 1; slot <= 16; ++slot) {
            b += "  <gpon-0/" + QByteArray::number(slot) + ">\r\n interface gpon 0/" + QByteArray::number(slot)
                 + "\r\n";
            for (int port = 0; port < 16; ++port)
                b += " port " + QByteArray::number(port) + " ont-auto-find enable\r\n";
            for (int port = 0; port < 16; ++port) {
                for (int ont = 0; ont < 128; ++ont) {
                    b += " ont add " + QByteArray::number(port) + ' ' + QByteArray::number(ont)
                         + " sn-auth \"4B4C5652" + QByteArray::number(slot * 65536 + port * 256 + ont, 16)
                                                      .rightJustified(8, '0')
                         + "\" omci ont-lineprofile-id 3107 ont-srvprofile-id 3107 desc \"ONT_"
                         + QByteArray::number(ont) + "\"\r\n";
                }
            }
            for (int port = 0; port < 16; ++port)
                for (int ont = 0; ont < 128; ++ont)
                    for (const char *eth : {" eth 1", " eth 2", " eth 3"})
                        b += " ont port native-vlan " + QByteArray::number(port) + ' ' + QByteArray::number(ont)
                             + eth + " vlan 3107 priority 0\r\n";
            b += "#\r\n";
        }
        b += "[bbs-config]\r\n  <bbs-config>\r\n#\r\nreturn\r\n";
        return b;
    }();
    return cfg;
}

void BM_ExtractGpon(benchmark::State &state)
{
    const QByteArray &cfg = bigBackup();
    qsizetype onts = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::provisioning::backup::extract(cfg, olt::provisioning::Pon::Gpon, &onts));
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
        benchmark::DoNotOptimize(olt::provisioning::backup::extractFile(cfgPath, dir.path()));
}
BENCHMARK(BM_ExtractFile)->Unit(benchmark::kMillisecond);

void BM_ReferenceSplitBackup(benchmark::State &state)
{
    const QByteArray &cfg = bigBackup();
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::referenceSplit(cfg));
}
BENCHMARK(BM_ReferenceSplitBackup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_ExtractGpon", "BM_ReferenceSplitBackup", 10.0, "backup extraction, 32,768 ONTs"},
         {"BM_ExtractFile", "BM_ReferenceSplitBackup", 20.0, "backup extraction with file I/O"}});
}

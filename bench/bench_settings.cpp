/*
 * Times the settings reads made at start-up: seventy reads that cycle through four sections of a
 * GBK-encoded config.ini. The first benchmark writes a 100 KB file and reuses one Settings across
 * iterations. The second writes a file of about 50 MB and backdates it by an hour. It then builds
 * a fresh Settings in each iteration, so the file's own read is timed as well, and it reports how
 * many file reads that took.
 */
#include "base/Gbk.h"
#include "base/Settings.h"
#include "support/Goals.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Start-up reads about seventy keys, each parsing config.ini afresh. Operators'
// files carry long templates, so measure on a 100 KB file.
static void BM_StartupReads(benchmark::State &state)
{
    QTemporaryDir dir;
    QByteArray file =
        olt::base::toGbk(QStringLiteral("[OLT]\r\nIP地址=127.0.0.1\r\n端口=23\r\n[基本]\r\n"));
    int i = 0;
    // Numbered template lines, each with a distinct key, are appended until the file passes 100 ×
    // 1024 bytes.
    while (file.size() < 100 * 1024) {
        file +=
            olt::base::toGbk(QStringLiteral("模板%1=interface gpon *框*/*槽*#ont port native-vlan "
                                            "*端口* *ONT号* eth 1 vlan *业务内层*#quit\r\n")
                                 .arg(i++));
    }
    file += olt::base::toGbk(
        QStringLiteral("[配置]\r\n接口IP=10.11.104.2\r\n[其他]\r\n定时保存=真\r\n"));
    {
        QFile f(dir.filePath("config.ini"));
        f.open(QIODevice::WriteOnly);
        f.write(file);
    }
    olt::base::Settings settings(dir.path());
    const QStringList sections{"OLT", "基本", "配置", "其他"};
    for (auto _ : state) {
        // None of key0…key69 is in the file, so every read looks up an absent key; k % 4 spreads
        // them, e.g. k = 5 reads key5 in 基本.
        for (int k = 0; k < 70; ++k)
            benchmark::DoNotOptimize(
                settings.read(sections[k % 4], QStringLiteral("key%1").arg(k), "x"));
    }
    state.counters["file_bytes"] = file.size();
}
BENCHMARK(BM_StartupReads)->Unit(benchmark::kMillisecond);

// Start-up against an operator's 50 MB config.ini, untouched for an hour: a
// store of its own per start-up, so the one read the start-up needs is
// measured with the seventy reads of keys after it.
static void BM_StartupReadsLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    qint64 size = 0;
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(
            olt::base::toGbk(QStringLiteral("[OLT]\r\nIP地址=127.0.0.1\r\n端口=23\r\n[基本]\r\n")));
        QByteArray block;
        // Built once to just over 1 MiB and written 50 times, so the same template keys repeat in
        // every copy.
        for (int i = 0; block.size() < 1024 * 1024; ++i) {
            block += olt::base::toGbk(
                QStringLiteral("模板%1=interface gpon *框*/*槽*#ont port native-vlan "
                               "*端口* *ONT号* eth 1 vlan *业务内层*#quit\r\n")
                    .arg(i));
        }
        for (int mb = 0; mb < 50; ++mb)
            f.write(block);
        f.write(olt::base::toGbk(
            QStringLiteral("[配置]\r\n接口IP=10.11.104.2\r\n[其他]\r\n定时保存=真\r\n")));
        // Set while the file is still open, one hour back from now.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                      QFileDevice::FileModificationTime);
        size = f.size();
    }
    const QStringList sections{"OLT", "基本", "配置", "其他"};
    for (auto _ : state) {
        olt::base::Settings settings(dir.path());
        for (int k = 0; k < 70; ++k)
            benchmark::DoNotOptimize(
                settings.read(sections[k % 4], QStringLiteral("key%1").arg(k), "x"));
        // Overwritten in each iteration, so the counter shows the last run's count.
        state.counters["file_reads"] = settings.fileReads();
    }
    state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_StartupReadsLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_StartupReads", "", 0, "start-up, 70 reads of a 100 KB config.ini"},
         {"BM_StartupReadsLargeFile", "", 0,
          "start-up, 70 reads of an unchanged 50 MB config.ini"}});
}

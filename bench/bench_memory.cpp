// Peak memory of the real window after a 32,768-row reply has come in through
// the reply pipeline in 1 KiB chunks, been shown in the console pane and
// parsed into the ONT list grid. Its own process, so nothing else weighs in.
#include "connection/OltLink.h"
#include "replies/GridModel.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/WindowRig.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

// A field of /proc/self/status in MB (VmHWM: peak resident set; VmRSS: now).
double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void BM_PeakRssAfterOntList(benchmark::State &state)
{
    const QList<QByteArray> chunks = olt::bench::onWire(olt::bench::ontListReply(32768));
    const double replyMb = double(olt::bench::joined(chunks).size()) / (1024.0 * 1024.0);
    olt::test::WindowRig rig;
    olt::ui::MainWindow &w = rig.build();
    if (!rig.show())
        state.SkipWithError("window not shown");
    QCoreApplication::processEvents();
    const double before = statusMb("VmRSS:");
    double beforeCompletion = 0;
    for (auto _ : state) {
        for (const QByteArray &c : chunks) {
            if (&c == &chunks.last())
                beforeCompletion = statusMb("VmHWM:");
            // As the socket hands it on: through the window's connection.
            Q_EMIT w.session().link().chunkReceived(c);
            QCoreApplication::processEvents();
        }
        // The console shows the end.
        for (int turn = 0; turn < 10; ++turn) {
            QThread::msleep(5);
            QCoreApplication::processEvents();
        }
    }
    if (rig.grid(olt::test::Grid::OntList).rowCount() != 32768)
        state.SkipWithError("grid not filled");
    const double peak = statusMb("VmHWM:");
    state.counters["reply_MB"] = replyMb;
    state.counters["rss_before_MB"] = before;
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_now_MB"] = statusMb("VmRSS:");
    // The peak while the chunks came in, before the completing one.
    state.counters["peak_before_completion_MB"] = beforeCompletion;
    state.counters["growth_per_reply_byte"] = (peak - before) / replyMb;
}
// A peak is only a peak once per process: one run, whatever the command line asks.
BENCHMARK(BM_PeakRssAfterOntList)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_PeakRssAfterOntList", "", 6.0, "peak RSS growth per reply byte (MB/MB)",
          "growth_per_reply_byte"},
         {"BM_PeakRssAfterOntList", "", 0, "peak RSS, MB", "peak_rss_MB"}},
        false);
}

// The main window's ONT list grid and console pane, offscreen.
#include "base/Gbk.h"
#include "replies/GridModel.h"
#include "replies/ReplyParsers.h"
#include "support/ChunkProfile.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/Reference.h"
#include "support/WindowRig.h"
#include "ui/ConsoleView.h"
#include "ui/Widgets.h"

#include "connection/OltLink.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

using olt::bench::ChunkProfile;
using olt::test::WindowRig;
using olt::ui::MainWindow;

const QList<olt::replies::OntRow> &rows32k()
{
    static const QList<olt::replies::OntRow> rows =
        olt::replies::parseOntList(olt::base::fromGbk(olt::bench::ontListReply(32768)));
    return rows;
}

// Counts the paints a view's viewport gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QAbstractItemView &view)
        : m_viewport(view.viewport())
    {
        m_viewport->installEventFilter(this);
    }
    int take() { return std::exchange(m_paints, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QWidget *m_viewport;
    int m_paints = 0;
};

// The laid-out state: the view's delayed layout has set the scroll range for
// the rows its model now holds, and the scroll area has shown its scroll bar
// and narrowed the viewport for it.
bool laidOut(QAbstractItemView &view)
{
    const bool empty = view.model()->rowCount() == 0;
    const QScrollBar &bar = *view.verticalScrollBar();
    if (empty)
        return bar.maximum() == 0;
    return bar.maximum() > 0 && bar.isVisible() &&
           view.viewport()->width() < view.width() - bar.width();
}

// What the first frame after a fill costs: the delayed item layout and the
// paints of the visible part, all left to the event loop, which runs until it
// has nothing more for the view: a paint happened, the view is laid out, and
// a further round paints nothing. Returns the number of paints, 0 when the
// view did not settle so.
int settle(QAbstractItemView &view, PaintCounter &paints)
{
    paints.take();
    int total = 0;
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents();
        const int now = paints.take();
        total += now;
        if (round > 0 && now == 0 && total > 0 && laidOut(view))
            return total;
    }
    return 0;
}

// The event loop until the delayed layout is done, with the view's updates
// off so that nothing is painted. Returns whether it was laid out unpainted.
bool layOutOnly(QAbstractItemView &view, PaintCounter &paints)
{
    paints.take();
    for (int round = 0; round < 20 && !laidOut(view); ++round)
        QCoreApplication::processEvents();
    return laidOut(view) && paints.take() == 0;
}

// How far a fill is taken in the timed part: to the first layout (what the
// goal is set on), or also to the first paint of the visible rows.
enum Frame : int64_t { LayoutOnly = 0, Painted = 1 };

// Runs fill() from an empty, laid-out and painted view to the frame asked
// for; the preparation and the return to the painted state are not timed.
template<typename Fill, typename Empty>
void timeFill(benchmark::State &state, QAbstractItemView &view, Fill fill, Empty empty)
{
    const bool paint = state.range(0) == Painted;
    PaintCounter paints(view);
    bool settled = true;
    for (auto _ : state) {
        state.PauseTiming();
        empty();
        view.setUpdatesEnabled(true);
        view.viewport()->update();
        settled = settle(view, paints) > 0 && settled;
        if (!paint)
            view.setUpdatesEnabled(false);
        state.ResumeTiming();
        fill();
        settled = (paint ? settle(view, paints) > 0 : layOutOnly(view, paints)) && settled;
    }
    view.setUpdatesEnabled(true);
    if (!settled)
        state.SkipWithError("the view did not reach the frame measured");
    state.counters["rows"] = double(view.model()->rowCount());
    state.counters["viewport_w"] = view.viewport()->width();
    state.counters["viewport_h"] = view.viewport()->height();
}

void showOntPage(WindowRig &rig)
{
    rig.window->selectPage(MainWindow::OntTab);
    // Bring forward every tab page that holds the grid.
    for (QWidget *child = &rig.gridView(olt::test::Grid::OntList); child;
         child = child->parentWidget()) {
        QWidget *stack = child->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(child);
    }
    QCoreApplication::processEvents();
}

void BM_FillOntGrid(benchmark::State &state)
{
    // As the reply router hands them to the window.
    static const olt::replies::OntRowTable rows(rows32k());
    WindowRig rig;
    MainWindow &w = rig.build();
    if (!rig.show())
        state.SkipWithError("window not shown");
    showOntPage(rig);
    QTableView &view = rig.gridView(olt::test::Grid::OntList);
    timeFill(
        state, view, [&] { w.session().showOntList(rows); },
        [&] { rig.grid(olt::test::Grid::OntList).clear(); });
    if (view.model()->rowCount() != 32768 || !view.isVisible())
        state.SkipWithError("grid not filled or not visible");
}
BENCHMARK(BM_FillOntGrid)->Arg(LayoutOnly)->Arg(Painted)->Unit(benchmark::kMillisecond);

// The yardsticks: the same cells into a QTableWidget one item at a time,
// either with the rows appended one by one as each table line is read (the
// way the list is described: append a row, then fill its cells), or with the
// row count set first.
void fillTableWidget(benchmark::State &state, bool rowByRow)
{
    const QList<olt::replies::OntRow> &rows = rows32k();
    QTableWidget table;
    // The same visible area as the window's ONT grid (viewport 1238 x 429).
    table.resize(1300, 449);
    table.setColumnCount(8);
    table.verticalHeader()->setDefaultSectionSize(22);
    table.show();
    QCoreApplication::processEvents();
    auto fill = [&] {
        if (!rowByRow)
            table.setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            if (rowByRow)
                table.insertRow(r);
            const olt::replies::OntRow &o = rows.at(r);
            int c = 0;
            for (const QString *cell :
                 {&o.fsp, &o.ontId, &o.serial, &o.control, &o.run, &o.config, &o.match, &o.protect})
                table.setItem(r, c++, new QTableWidgetItem(*cell));
        }
    };
    timeFill(state, table, fill, [&] { table.setRowCount(0); });
    if (table.rowCount() != 32768)
        state.SkipWithError("table not filled");
}

void BM_FillTableWidgetRowByRow(benchmark::State &state)
{
    fillTableWidget(state, true);
}
BENCHMARK(BM_FillTableWidgetRowByRow)
    ->Arg(LayoutOnly)
    ->Arg(Painted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_FillTableWidgetPresized(benchmark::State &state)
{
    fillTableWidget(state, false);
}
BENCHMARK(BM_FillTableWidgetPresized)
    ->Arg(LayoutOnly)
    ->Arg(Painted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 10 MB of console text in 1 KiB chunks, each shown before the next comes.
const QList<QString> &consoleChunks()
{
    static const QList<QString> chunks = [] {
        const QByteArray one = olt::bench::ontListReply(32768);
        QByteArray all;
        while (all.size() < 10 * 1000 * 1000)
            all += one;
        all.truncate(10 * 1000 * 1000);
        olt::base::GbkStreamDecoder decoder;
        QList<QString> out;
        for (qsizetype at = 0; at < all.size(); at += 1024)
            out.append(decoder.decode(
                QByteArrayView(all).sliced(at, qMin<qsizetype>(1024, all.size() - at))));
        return out;
    }();
    return chunks;
}

void BM_ConsoleAppend(benchmark::State &state)
{
    const QList<QString> &chunks = consoleChunks();
    WindowRig rig;
    MainWindow &w = rig.build();
    if (!rig.show())
        state.SkipWithError("window not shown");
    showOntPage(rig); // the console sits beside every page
    ChunkProfile profile(std::size_t(chunks.size()));
    for (auto _ : state) {
        state.PauseTiming();
        rig.consolePanel().clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            profile.time(std::size_t(i), [&] {
                w.session().appendConsole(chunks[i]);
                QCoreApplication::processEvents();
            });
        }
    }
    state.counters["visible"] = rig.consoleView().isVisible() ? 1 : 0;
    state.counters["chars"] = double(rig.consoleView().characterCount());
    state.counters["blocks"] = double(rig.consoleView().lineCount());
    // Past the cap the console keeps between three quarters of it and all of it.
    if (!rig.consoleView().isVisible() ||
        rig.consoleView().characterCount() < olt::ui::kConsoleMaxChars / 2)
        state.SkipWithError("console not shown or not filled");
    profile.report(state);
}
BENCHMARK(BM_ConsoleAppend)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(int(qEnvironmentVariableIntValue("OLT_BENCH_CONSOLE_ITERATIONS") > 0
                         ? qEnvironmentVariableIntValue("OLT_BENCH_CONSOLE_ITERATIONS")
                         : 2));

// Counts the paints of any widget.
class WidgetPaints : public QObject
{
public:
    explicit WidgetPaints(QWidget &widget)
        : m_widget(&widget)
    {
        widget.installEventFilter(this);
    }
    int take() { return std::exchange(m_paints, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QWidget *m_widget;
    int m_paints = 0;
};

// The event loop until nothing more is painted: two rounds in a row without
// a paint of the console after at least one.
void settleConsole(WidgetPaints &paints, int &total)
{
    int quiet = 0;
    bool painted = false;
    for (int round = 0; round < 200 && quiet < 2; ++round) {
        QCoreApplication::processEvents();
        const int now = paints.take();
        total += now;
        painted = painted || now > 0;
        quiet = painted && now == 0 ? quiet + 1 : 0;
    }
}

// The whole window under the 32,768-row reply: its 2,881 chunks as the socket
// hands them on, each followed by a turn of the event loop (the console's
// appends and paints, the paging answers), the completion with its marker
// routing, parse and grid fill, and the event loop run until the console has
// painted the end.
void BM_WindowBigReply(benchmark::State &state)
{
    const QList<QByteArray> chunks = olt::bench::onWire(olt::bench::ontListReply(32768));
    WindowRig rig;
    MainWindow &w = rig.build();
    if (!rig.show())
        state.SkipWithError("window not shown");
    showOntPage(rig);
    olt::ui::ConsoleView &console = rig.consoleView();
    WidgetPaints paints(*console.viewport());
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.consolePanel().clear();
        rig.grid(olt::test::Grid::OntList).clear();
        int ignored = 0;
        settleConsole(paints, ignored);
        painted = 0;
        state.ResumeTiming();
        for (const QByteArray &c : chunks) {
            Q_EMIT w.session().link().chunkReceived(c);
            QCoreApplication::processEvents();
            painted += paints.take();
        }
        settleConsole(paints, painted);
    }
    const QString text = console.toPlainText();
    state.counters["console_paints"] = painted;
    state.counters["console_chars"] = double(text.size());
    state.counters["chunks"] = double(chunks.size());
    state.counters["bytes"] = double(olt::bench::joined(chunks).size());
    if (rig.grid(olt::test::Grid::OntList).rowCount() != 32768 || !console.isVisible() ||
        !text.trimmed().endsWith(QStringLiteral("(config)#")) || painted == 0)
        state.SkipWithError("grid not filled or console not shown to the end");
}
BENCHMARK(BM_WindowBigReply)->Unit(benchmark::kMillisecond);

void BM_ReferenceBigReply(benchmark::State &state)
{
    const QByteArray bytes =
        olt::bench::joined(olt::bench::onWire(olt::bench::ontListReply(32768)));
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceBigReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_FillOntGrid/0", "BM_FillTableWidgetRowByRow/0", 0.05,
          "ONT grid 32,768 rows / QTableWidget row+items"},
         {"BM_FillOntGrid/0", "BM_FillTableWidgetPresized/0", 0,
          "ONT grid / QTableWidget presized, items"},
         {"BM_FillOntGrid/1", "BM_FillTableWidgetRowByRow/1", 0,
          "ONT grid to first paint / QTableWidget row+items"},
         {"BM_FillOntGrid/1", "BM_FillTableWidgetPresized/1", 0,
          "ONT grid to first paint / QTableWidget presized"},
         {"BM_WindowBigReply", "BM_ReferenceBigReply", 10.0,
          "whole window, 32,768-row reply in 2,881 chunks"},
         {"BM_ConsoleAppend", "", 1.5, "console 10 MB/1 KiB: last tenth / first (mean)",
          "growth_mean"},
         {"BM_ConsoleAppend", "", 0, "console: slowest chunk, last tenth / first", "growth"}});
}

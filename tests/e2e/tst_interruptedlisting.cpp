#include "support/WindowRig.h"

#include "app/Session.h"
#include "base/EventHold.h"
#include "replies/GridModel.h"
#include "sim/Simulator.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using olt::sim::SimOnt;
using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

constexpr int kOnts = 40;

void populate(olt::sim::Device &d)
{
    for (int id = 0; id < kOnts; ++id) {
        SimOnt o;
        o.slot = 1;
        o.port = 3;
        o.sn = QStringLiteral("4B4C5652%1").arg(0xB000 + id, 8, 16, QLatin1Char('0')).toUpper();
        o.srvProfile = 1;
        d.addOnt(o, id);
    }
}

// Exports the ONT list and returns the confirmation's text.
QString exportText(ConsoleRig &f, const QString &path)
{
    f.csvPicker = [path](QWidget *, const QString &) {
        return std::optional<olt::ui::CsvTarget>(
            olt::ui::CsvTarget{path, olt::replies::CsvEncoding::Utf8Bom});
    };
    f.t.questions.answer(olt::base::Answer::Ok);
    if (!f.trigger(QStringLiteral("ontListExportCsv")))
        return {};
    return f.t.questions.shown().last().text;
}

} // namespace

class TestInterruptedListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // "中断命令" while the OLT waits at a page of the ONT list: the grid keeps
    // the rows that came and says it is incomplete, above the grid and in
    // the export's confirmation; the next whole listing clears that.
    void aListingStoppedPartWayIsMarkedIncomplete()
    {
        olt::sim::SimOptions options;
        options.pageLines = 20;
        ConsoleRig f(options);
        populate(f.sim.device());
        QVERIFY(f.logIn());
        auto &w = f;
        auto *note = f.find<QLabel>(QStringLiteral("ontListGridIncomplete"));
        QVERIFY(note);
        QVERIFY(note->isHidden());
        w.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        QTemporaryDir dir;

        {
            // The first page waits unanswered while the operator interrupts.
            const olt::base::EventHold::Guard open(f.t.questions.eventHold());
            QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
            w.consolePanel().interruptCommand();
            OLT_TRY_VERIFY_WITH_TIMEOUT(f.sim.sessionInputs().value(0).endsWith("Q\r\n"), 15000);
        }
        QVERIFY(f.settle());
        const int partial = w.grid(olt::test::Grid::OntList).rowCount();
        QVERIFY2(partial > 0 && partial < kOnts, qPrintable(QString::number(partial)));
        QVERIFY(!note->isHidden());
        const QString partialExport = exportText(f, dir.filePath(QStringLiteral("part.csv")));
        QVERIFY2(partialExport.contains(QStringLiteral("不完整")), qPrintable(partialExport));

        // The same listing, whole.
        QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(w.grid(olt::test::Grid::OntList).rowCount(), kOnts, 15000);
        QVERIFY(f.settle());
        QVERIFY(note->isHidden());
        const QString wholeExport = exportText(f, dir.filePath(QStringLiteral("whole.csv")));
        QCOMPARE(wholeExport, QStringLiteral("已导出 %1 行到 %2")
                                  .arg(kOnts)
                                  .arg(dir.filePath(QStringLiteral("whole.csv"))));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // An interrupt that reaches the OLT after the listing ended stops
    // nothing: the listing is whole and not marked.
    void anInterruptAfterTheLastPageMarksNothing()
    {
        olt::sim::SimOptions options;
        options.pageLines = 20;
        ConsoleRig f(options);
        populate(f.sim.device());
        QVERIFY(f.logIn());
        auto &w = f;
        auto *note = f.find<QLabel>(QStringLiteral("ontListGridIncomplete"));
        QVERIFY(note);
        w.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(w.grid(olt::test::Grid::OntList).rowCount(), kOnts, 15000);
        QVERIFY(f.settle());
        w.consolePanel().interruptCommand();
        QVERIFY(f.settle());
        QVERIFY(note->isHidden());
        QVERIFY(f.type(QStringLiteral("display ont info 0 all")));
        QCOMPARE(w.grid(olt::test::Grid::OntList).rowCount(), kOnts);
        QVERIFY(note->isHidden());
    }

    // A listing paced out over seconds: the status bar and the grid's heading
    // count the ONTs as they come and the time spent; both clear at the end.
    void aSlowListingShowsItsProgress()
    {
        olt::sim::SimOptions options;
        options.pageLines = 20;
        options.randomSplitSeed = 7;
        options.randomMaxPiece = 48;
        options.pieceDelayMs = 6;
        ConsoleRig f(options);
        populate(f.sim.device());
        QVERIFY(f.logIn());
        auto *status = f.find<QLabel>(QStringLiteral("statusProgress"));
        auto *note = f.find<QLabel>(QStringLiteral("ontListGridIncomplete"));
        QStringList statusTexts, noteTexts;
        QObject::connect(&f.session(), &olt::app::Session::progressShown, status,
                         [&statusTexts](const QString &text) { statusTexts << text; });
        QObject::connect(
            &f.session(), &olt::app::Session::listingProgress, note,
            [&noteTexts, note] { noteTexts << (note->isHidden() ? QString() : note->text()); });
        f.window->show();
        f.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(f.grid(olt::test::Grid::OntList).rowCount(), kOnts, 30000);

        // Counts that grow and stay below the whole until it is there.
        QList<int> counts;
        static const QRegularExpression count(QStringLiteral("已收到 (\\d+) 个ONT"));
        for (const QString &text : std::as_const(statusTexts)) {
            const auto m = count.match(text);
            if (m.hasMatch())
                counts << m.captured(1).toInt();
        }
        QVERIFY2(counts.size() >= 2, qPrintable(statusTexts.join(u'|')));
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        QVERIFY(counts.first() < kOnts);
        QVERIFY(counts.last() <= kOnts);
        QVERIFY2(statusTexts.filter(QStringLiteral("已用 ")).size() > 0,
                 qPrintable(statusTexts.join(u'|')));
        QVERIFY(noteTexts.filter(QStringLiteral("正在接收…已收到 ")).size() >= 2);
        // Done: nothing awaited, the heading is gone (the listing was whole).
        OLT_TRY_VERIFY_WITH_TIMEOUT(status->text().isEmpty(), 5000);
        QVERIFY(note->isHidden());
    }
};

QTEST_MAIN(TestInterruptedListing)
#include "tst_interruptedlisting.moc"

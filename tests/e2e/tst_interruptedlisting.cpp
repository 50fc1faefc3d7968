#include "support/WindowRig.h"

#include "base/EventHold.h"
#include "replies/GridModel.h"
#include "sim/Simulator.h"
#include "support/WaitUntil.h"

#include <QLabel>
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
};

QTEST_MAIN(TestInterruptedListing)
#include "tst_interruptedlisting.moc"

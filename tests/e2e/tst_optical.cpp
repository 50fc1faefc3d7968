/*
 * End-to-end tests of the optical-power tab. Reading one port, a whole board or the selected ONT
 * fills the tab's grid with readings and a state per row, draws one bar per ONT in the chart, and
 * adds points to the selected ONT's trend. Polling reads one port per tick from the ports that the
 * ONT list or a board read reported. It updates only rows already on show, keeps a history per ONT
 * in watch(), and raises one alarm when an ONT's light drops. The helpers seed the simulated
 * device and locate the tab. They also reduce the device's command log to the interface and
 * optical-info commands, so each test compares the exact commands sent since a log position taken
 * before its action.
 */
#include "base/SettingKeys.h"
#include "replies/GridModel.h"
#include "sim/Device.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"
#include "ui/OpticalChart.h"
#include "ui/pages/OntPage.h"
#include "ui/pages/OpticalTab.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QtTest>

using olt::test::ConsoleRig;
using olt::ui::MainWindow;
using olt::ui::OpticalChart;
using olt::ui::OpticalHistoryChart;
using olt::ui::OpticalTab;

namespace {

// Port 0/1/0: ONTs 0-4, 2 offline, 3 on weak light; port 0/2/11: ONTs 0-1.
void populate(olt::sim::Device &device)
{
    // Each entry is {slot, port, number of ONTs}. n runs across both ports so all seven serials
    // differ, while i restarts on each port and becomes the ONT number.
    const int ports[][3] = {{1, 0, 5}, {2, 11, 2}};
    int n = 0;
    for (const auto &p : ports) {
        for (int i = 0; i < p[2]; ++i, ++n) {
            olt::sim::SimOnt ont;
            ont.slot = p[0];
            ont.port = p[1];
            ont.sn =
                QStringLiteral("4B4C5652%1").arg(0xA000 + n, 8, 16, QLatin1Char('0')).toUpper();
            ont.srvProfile = 1;
            // These two cases drive the states checked later: the offline ONT has no readings at
            // all, and the weak one receives below -27.
            if (p[0] == 1 && i == 2)
                ont.runState = QStringLiteral("offline");
            if (p[0] == 1 && i == 3)
                ont.light = QStringLiteral("weak");
            device.addOnt(ont, i);
        }
    }
}

// `count` more ONTs on 0/slot/port from ID `firstId`, serials from `serial`.
void addOnts(olt::sim::Device &device, int slot, int port, int count, int firstId, int serial)
{
    for (int i = 0; i < count; ++i) {
        olt::sim::SimOnt ont;
        ont.slot = slot;
        ont.port = port;
        // Serials start from the caller's value, so ONTs added here do not clash with the ones
        // populate made from 0xA000 upward.
        ont.sn = QStringLiteral("4B4C5652%1").arg(serial + i, 8, 16, QLatin1Char('0')).toUpper();
        ont.srvProfile = 1;
        device.addOnt(ont, firstId + i);
    }
}

OpticalTab &tab(ConsoleRig &f)
{
    // The tab is looked up by object name on every call, so it is found again after
    // trendShowsReadingsOfAnEarlierRun rebuilds the window.
    return *f.window->findChild<OpticalTab *>(QStringLiteral("opticalTab"));
}

// The optical reads the device received since the first `from` commands.
QStringList opticalCommands(const olt::sim::Device &device, qsizetype from = 0)
{
    // from is a count of log entries taken before an action, so mid(from) keeps only what that
    // action sent. Lines starting with "interface " are kept because each read enters the board's
    // interface before its query.
    QStringList out;
    for (const QString &line : device.commandLog().mid(from))
        if (line.contains(QLatin1String("optical-info")) ||
            line.startsWith(QLatin1String("interface ")))
            out << line;
    return out;
}

// The ONT list of the whole frame, so that the polling knows the ports.
bool listEveryOnt(ConsoleRig &f, int onts = 7)
{
    f.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
    if (!f.press(QStringLiteral("ontListChassisQuery")))
        return false;
    // Waits up to 30 s for exactly this many rows, then for the session to settle. Tests that add
    // ONTs pass the new total, for example 10 once three more are on 0/1/1.
    return olt::test::waitUntil([&] { return f.grid(olt::test::Grid::OntList).rowCount() == onts; },
                                30000) &&
           f.settle();
}

} // namespace

class TestOptical : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void portReadFillsGridStatesAndChart()
    {
        ConsoleRig f;
        populate(f.sim.device());
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("opticalFrame"), QStringLiteral("0"));
        f.setText(QStringLiteral("opticalSlot"), QStringLiteral("1"));
        f.setText(QStringLiteral("opticalPort"), QStringLiteral("0"));
        // The log length before the press marks where this read's commands begin.
        const qsizetype from = f.sim.device().commandLog().size();
        QVERIFY(f.press(QStringLiteral("opticalPortRead")));
        const olt::replies::GridModel &model = tab(f).grid().model();
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 5, 30000);
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        // A port read sends two commands: it enters the board's interface, then queries every ONT
        // of the port with "| no-more".
        QCOMPARE(opticalCommands(f.sim.device(), from),
                 (QStringList{"interface gpon 0/1", "display ont optical-info 0 all | no-more"}));

        // The state in column 9 per ONT: 0, 1 and 4 are normal, 2 is offline and has no reading,
        // and 3 is too low.
        const QString expectedStates[] = {"正常", "正常", "无读数", "过低", "正常"};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(model.cell(row, 0), QStringLiteral("0/1/0"));
            QCOMPARE(model.cell(row, 1), QString::number(row));
            QCOMPARE(model.cell(row, 9), expectedStates[row]);
            for (int column = 2; column <= 8; ++column)
                QCOMPARE(model.cell(row, column).isEmpty(), row == 2); // offline: no readings
        }
        // Column 2 is the received power. The weak ONT reads below -27, which both the grid state
        // and the chart class as too low.
        QVERIFY(model.cell(3, 2).toDouble() < -27.0);

        const QList<OpticalChart::Bar> bars = tab(f).chart().bars();
        QCOMPARE(bars.size(), 5);
        QCOMPARE(bars.at(3).state, olt::replies::OpticalState::TooLow);
        // A bar carries the same value as its grid cell. The offline ONT's bar has no power value
        // at all.
        QCOMPARE(*bars.at(3).power, model.cell(3, 2).toDouble());
        QVERIFY(!bars.at(2).power);
        QVERIFY(bars.at(0).toolTip.contains(model.cell(0, 2)));
        // The weak ONT's bar is the shortest; a click on it selects its row.
        OpticalChart &chart = tab(f).chart();
        // A fixed size gives barRect real geometry: the lower power draws a shorter bar, and a
        // press at its centre hits bar 3.
        chart.resize(640, 240);
        const QRect weak = chart.barRect(3);
        QVERIFY(weak.height() < chart.barRect(0).height());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(weak.center()),
                          QPointF(chart.mapToGlobal(weak.center())), Qt::LeftButton, Qt::LeftButton,
                          {});
        QCoreApplication::sendEvent(&chart, &press);
        QCOMPARE(tab(f).grid().view().currentIndex().row(), 3);
        // Selecting a row through the chart also starts that ONT's trend with one point.
        QCOMPARE(tab(f).history().points().size(), 1);
    }

    void boardReadKeepsEachPortsOwnRows()
    {
        ConsoleRig f;
        populate(f.sim.device());
        // Two more ONTs, numbered 64 and 65, sit on 0/1/15, the last port of the board, so the
        // read must reach every port of slot 1.
        addOnts(f.sim.device(), 1, 15, 2, 64, 0xB0000);
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("opticalSlot"), QStringLiteral("1"));
        const qsizetype from = f.sim.device().commandLog().size();
        QVERIFY(f.press(QStringLiteral("opticalBoardRead")));
        const olt::replies::GridModel &model = tab(f).grid().model();
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 7, 30000);
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        const QStringList sent = opticalCommands(f.sim.device(), from);
        // One interface command plus one query for each of ports 0 to 15 makes 17 entries, and
        // port 15's query comes last.
        QCOMPARE(sent.size(), 17); // the interface and the 16 ports
        QCOMPARE(sent.at(16), QStringLiteral("display ont optical-info 15 all | no-more"));
        QStringList keys;
        for (int row = 0; row < model.rowCount(); ++row)
            keys << model.cell(row, 0) + u'#' + model.cell(row, 1);
        // Rows come out port by port in port order, and ports without ONTs add no rows.
        QCOMPARE(keys, (QStringList{"0/1/0#0", "0/1/0#1", "0/1/0#2", "0/1/0#3", "0/1/0#4",
                                    "0/1/15#64", "0/1/15#65"}));
        // A board read tells the polling which ports have ONTs.
        QCOMPARE(tab(f).watch().ports(), (QStringList{"0/1/0", "0/1/15"}));
    }

    void thresholdsAreWrittenOnlyWhenChanged()
    {
        olt::test::WindowRig rig;
        // No simulator and no login: showReadings fills the grid directly with one row at -26.00.
        // The default low-warning level of -25 classes that row as "偏低".
        rig.build();
        OpticalTab &optical = *rig.window->findChild<OpticalTab *>(QStringLiteral("opticalTab"));
        olt::replies::OpticalRow row;
        row.fsp = QStringLiteral("0/1/0");
        row.ontId = QStringLiteral("3");
        row.rxPower = QStringLiteral("-26.00");
        optical.showReadings({row}, false);
        const auto &model = optical.grid().model();
        QCOMPARE(model.cell(0, 9), QStringLiteral("偏低"));

        auto *edit = rig.find<QLineEdit>(QStringLiteral("opticalOntRxLowWarning"));
        QCOMPARE(edit->text(), QStringLiteral("-25"));
        // The "<missing>" default tells an absent key apart from any value that was stored.
        const auto stored = [&rig] {
            return rig.t.settings.read(QStringLiteral("光功率"), QStringLiteral("ONT接收偏低"),
                                       QStringLiteral("<missing>"));
        };
        Q_EMIT edit->editingFinished(); // unchanged: the default stays out of the file
        QCOMPARE(stored(), QStringLiteral("<missing>"));

        // Moving the warning level to -26.5 stores it and reclassifies the -26.00 row as "正常".
        edit->setText(QStringLiteral("-26.5"));
        Q_EMIT edit->editingFinished();
        QCOMPARE(stored(), QStringLiteral("-26.5"));
        QCOMPARE(model.cell(0, 9), QStringLiteral("正常"));

        // Text that does not parse is rejected: the field goes back to the last good value, and
        // nothing is stored for this key or for the "ONT接收过低" key.
        edit->setText(QStringLiteral("abc"));
        Q_EMIT edit->editingFinished();
        QCOMPARE(edit->text(), QStringLiteral("-26.5"));
        QCOMPARE(stored(), QStringLiteral("-26.5"));
        QCOMPARE(rig.t.settings.read(QStringLiteral("光功率"), QStringLiteral("ONT接收过低"),
                                     QStringLiteral("<missing>")),
                 QStringLiteral("<missing>"));
    }

    // The trend of an ONT reaches back into the readings of earlier runs.
    void trendShowsReadingsOfAnEarlierRun()
    {
        ConsoleRig f;
        populate(f.sim.device());
        const auto readPortAndPickFirst = [&f] {
            f.setText(QStringLiteral("opticalFrame"), QStringLiteral("0"));
            f.setText(QStringLiteral("opticalSlot"), QStringLiteral("1"));
            f.setText(QStringLiteral("opticalPort"), QStringLiteral("0"));
            if (!f.press(QStringLiteral("opticalPortRead")))
                return false;
            const olt::replies::GridModel &model = tab(f).grid().model();
            if (!olt::test::waitUntil([&] { return model.rowCount() == 5; }, 30000) || !f.settle())
                return false;
            tab(f).grid().view().setCurrentIndex(model.index(0, 0));
            return true;
        };
        QVERIFY(f.logIn());
        QVERIFY(readPortAndPickFirst());
        QCOMPARE(tab(f).history().points().size(), 1);
        // The clock reading after the first run is the time the earlier point must keep when the
        // trend is shown again.
        const QDateTime earlier = f.t.clock.now();

        // Destroying the window and building a new one stands in for a restart. The clock moves on
        // 3600 s so the two readings carry different times, and the history outlives the window.
        f.window.reset();
        f.t.clock.advance(3600);
        f.build();
        QVERIFY(f.show());
        QVERIFY(f.logIn());
        QVERIFY(readPortAndPickFirst());
        const QList<OpticalHistoryChart::Point> points = tab(f).history().points();
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.at(0).at, earlier);
        QCOMPARE(points.at(1).at, f.t.clock.now());
        QVERIFY(points.at(0).rx.has_value());
    }

    void selectedOntReadUpdatesItsRow()
    {
        ConsoleRig f;
        populate(f.sim.device());
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("opticalSlot"), QStringLiteral("2"));
        f.setText(QStringLiteral("opticalPort"), QStringLiteral("11"));
        QVERIFY(f.press(QStringLiteral("opticalPortRead")));
        const olt::replies::GridModel &model = tab(f).grid().model();
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 2, 30000);
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        // The distance in column 8 comes from the port table. The single-ONT reply has no
        // distance, so the value already in the table must survive the update.
        const QString distance = model.cell(1, 8);
        QVERIFY(!distance.isEmpty());
        tab(f).grid().view().setCurrentIndex(model.index(1, 0));
        const qsizetype from = f.sim.device().commandLog().size();
        QVERIFY(f.press(QStringLiteral("opticalOntRead")));
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        // A single-ONT read queries ONT 1 of port 11 alone instead of "all".
        QCOMPARE(opticalCommands(f.sim.device(), from),
                 (QStringList{"interface gpon 0/2", "display ont optical-info 11 1 | no-more"}));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.cell(1, 1), QStringLiteral("1"));
        // The update happens in place: still two rows, the same ONT number, and one more point on
        // the trend.
        QCOMPARE(model.cell(1, 8), distance); // the detail has none; the table's stays
        QCOMPARE(tab(f).history().points().size(), 2);
    }

    // Runs the test below once for each grid whose menu offers the optical read.
    void contextMenuReadsTheRowsPort_data()
    {
        QTest::addColumn<bool>("autoFound");
        QTest::newRow("ONT list") << false;
        QTest::newRow("auto-found list") << true;
    }
    void contextMenuReadsTheRowsPort()
    {
        QFETCH(bool, autoFound);
        ConsoleRig f;
        populate(f.sim.device());
        // One auto-found terminal on 0/2/11, so each grid has a row on that port.
        olt::sim::SimAutofind waiting;
        waiting.slot = 2;
        waiting.port = 11;
        waiting.sn = QStringLiteral("4B4C5652000FF001");
        f.sim.device().addAutofind(waiting);
        QVERIFY(f.logIn());
        const olt::test::Grid grid =
            autoFound ? olt::test::Grid::AutoFound : olt::test::Grid::OntList;
        if (autoFound) {
            QVERIFY(f.press(QStringLiteral("ontFindAllQuery")));
            OLT_TRY_COMPARE_WITH_TIMEOUT(f.grid(grid).rowCount(), 1, 30000);
            QVERIFY(f.settle());
        } else {
            QVERIFY(listEveryOnt(f));
        }
        // In the ONT list, rows 0 to 4 are on 0/1/0, so row 6 is ONT 1 of 0/2/11. The auto-found
        // grid keeps frame/slot/port in column 1, the ONT list in column 0.
        const int row = autoFound ? 0 : 6;
        f.gridView(grid).setCurrentIndex(f.grid(grid).index(row, 0));
        QCOMPARE(f.selectedRow(grid).value(autoFound ? 1 : 0), QStringLiteral("0/2/11"));
        // The optical read must be the first entry in each grid's menu.
        QCOMPARE(f.gridMenu(grid).actions().first()->text(), QStringLiteral("查看光功率"));
        const qsizetype from = f.sim.device().commandLog().size();
        QVERIFY(f.trigger(autoFound ? QStringLiteral("autoFoundOptical")
                                    : QStringLiteral("ontListOptical")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(tab(f).grid().model().rowCount(), 2, 30000);
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        QCOMPARE(opticalCommands(f.sim.device(), from),
                 (QStringList{"interface gpon 0/2", "display ont optical-info 11 all | no-more"}));
        // The action copies the row's slot and port into the tab's fields and brings the optical
        // tab to the front of the ONT page.
        QCOMPARE(f.text(QStringLiteral("opticalSlot")), QStringLiteral("2"));
        QCOMPARE(f.text(QStringLiteral("opticalPort")), QStringLiteral("11"));
        auto *ontTabs = f.window->findChild<olt::ui::OntPage *>(QStringLiteral("ontTabs"));
        QCOMPARE(ontTabs->currentWidget(), &tab(f));
    }

    void pollingReadsOnePortPerTickAndSkipsWhileAQuestionIsOpen()
    {
        ConsoleRig f;
        populate(f.sim.device());
        QVERIFY(f.logIn());
        QVERIFY(listEveryOnt(f));
        // Listing the whole frame is what gives polling its ports, in the order it will visit
        // them.
        QCOMPARE(tab(f).watch().ports(), (QStringList{"0/1/0", "0/2/11"}));

        const qsizetype from = f.sim.device().commandLog().size();
        // tick returns true when it sent a read. Each tick takes the next port in watch().ports(),
        // one port per tick.
        QVERIFY(tab(f).tick());
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        QCOMPARE(opticalCommands(f.sim.device(), from),
                 (QStringList{"interface gpon 0/1", "display ont optical-info 0 all | no-more"}));

        {
            // A question is open: the tick is skipped, and not made up afterwards.
            const olt::base::EventHold::Guard open(f.t.questions.eventHold());
            QVERIFY(!tab(f).tick());
        }
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        // Still two commands: the skipped tick sent nothing, and the next tick moves on to 0/2/11
        // instead of repeating 0/1/0.
        QCOMPARE(opticalCommands(f.sim.device(), from).size(), 2);

        QVERIFY(tab(f).tick());
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        QCOMPARE(opticalCommands(f.sim.device(), from).mid(2),
                 (QStringList{"interface gpon 0/2", "display ont optical-info 11 all | no-more"}));
        // The polled port was not on show: the grid keeps what it showed.
        QCOMPARE(tab(f).grid().model().rowCount(), 0);
        QCOMPARE(tab(f).history().points().size(), 0);
        // The polled reading still lands in the watch history of 0/2/11 ONT 1, even though neither
        // the grid nor the trend shows it.
        QCOMPARE(tab(f).watch().history(QStringLiteral("0/2/11"), QStringLiteral("1")).size(), 1);
    }

    // A whole board's read, then polling: each polled port updates its own
    // rows in place; the board's other port, the ONT being read and its
    // trend stay. The chart sets the ports apart, each named.
    void pollingUpdatesOnlyWhatIsOnShow()
    {
        ConsoleRig f;
        populate(f.sim.device());
        // Three ONTs on 0/1/1, so the board read of slot 1 gives 5 + 3 = 8 rows and the
        // whole-frame list gives 10.
        addOnts(f.sim.device(), 1, 1, 3, 0, 0xB100);
        QVERIFY(f.logIn());
        QVERIFY(listEveryOnt(f, 10));
        QCOMPARE(tab(f).watch().ports(), (QStringList{"0/1/0", "0/1/1", "0/2/11"}));
        f.setText(QStringLiteral("opticalFrame"), QStringLiteral("0"));
        f.setText(QStringLiteral("opticalSlot"), QStringLiteral("1"));
        QVERIFY(f.press(QStringLiteral("opticalBoardRead")));
        const olt::replies::GridModel &model = tab(f).grid().model();
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 8, 30000);
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));

        // Port 0/1/1 begins after a gap, under its name.
        OpticalChart &chart = tab(f).chart();
        chart.resize(900, 240);
        QCOMPARE(chart.bars().at(5).group, QStringLiteral("0/1/1"));
        const QRect lastOfFirst = chart.barRect(4), firstOfSecond = chart.barRect(5);
        const int column = chart.barRect(1).left() - chart.barRect(0).left();
        // The gap between the last bar of 0/1/0 and the first bar of 0/1/1 must be at least two
        // bar pitches, with one pixel allowed for rounding.
        QVERIFY2(
            firstOfSecond.left() - lastOfFirst.left() >= 2 * column - 1,
            qPrintable(QStringLiteral("%1 %2").arg(lastOfFirst.left()).arg(firstOfSecond.left())));
        // A point half a pitch plus two pixels to the right of the first group's last bar falls in
        // the gap, so no bar is hit.
        QCOMPARE(chart.barAt(QPoint(lastOfFirst.right() + column / 2 + 2, 100)), -1);
        QCOMPARE(chart.barAt(firstOfSecond.center()), 5);

        tab(f).grid().view().setCurrentIndex(model.index(6, 0)); // 0/1/1 ONT 1
        QCOMPARE(tab(f).history().points().size(), 1);
        const auto onShow = [&model] {
            QStringList keys;
            for (int row = 0; row < model.rowCount(); ++row)
                keys << model.cell(row, 0) + u' ' + model.cell(row, 1);
            return keys;
        };
        // The key list taken before polling must come back unchanged after every tick: polling
        // replaces values but neither adds, drops nor reorders rows.
        const QStringList before = onShow();
        for (int tick = 0; tick < 3; ++tick) { // 0/1/0, 0/1/1, then 0/2/11 (not on show)
            QVERIFY(tab(f).tick());
            QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
            QCOMPARE(onShow(), before);
            QCOMPARE(tab(f).grid().view().currentIndex().row(), 6);
        }
        // The selected ONT's trend grew by the tick that read its port.
        QCOMPARE(tab(f).history().points().size(), 2);
        // The trend's title names the port and ONT it follows, so it stayed on the selected ONT
        // through the ticks.
        QVERIFY(tab(f).history().title().startsWith(QStringLiteral("0/1/1 ONT 1")));
        QVERIFY(tab(f).history().points().last().at.isValid());
    }

    void anOntMadeWeakRaisesExactlyOneAlarm()
    {
        ConsoleRig f;
        populate(f.sim.device());
        // Clearing ONT 3's weak light leaves every ONT healthy, so the first tick has nothing to
        // alarm on.
        f.sim.device().ont(0, 1, 0, 3)->light.clear(); // all healthy to begin with
        QVERIFY(f.logIn());
        QVERIFY(listEveryOnt(f));
        QVERIFY(f.press(QStringLiteral("opticalWatchSwitch")));
        // Turning on the watch stores "真" under its settings key and starts a ten-minute timer.
        // The ticks below are driven by hand, not by the timer.
        QCOMPARE(f.t.settings.read(olt::base::keys::kOpticalWatchSwitch), QStringLiteral("真"));
        QVERIFY(tab(f).watchTimer().isActive());
        QCOMPARE(tab(f).watchTimer().interval(), 10 * 60000);

        QVERIFY(tab(f).tick()); // 0/1/0
        QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        QVERIFY(tab(f).alarms().isEmpty());

        // ONT 4 weakens between ticks. The next four ticks read each port twice, yet it must raise
        // only one alarm.
        f.sim.device().ont(0, 1, 0, 4)->light = QStringLiteral("weak");
        QSignalSpy raised(&tab(f), &OpticalTab::alarmRaised);
        for (int tick = 0; tick < 4; ++tick) { // both ports, twice
            QVERIFY(tab(f).tick());
            QVERIFY2(f.settle(), qPrintable(f.console().right(700)));
        }
        QCOMPARE(raised.size(), 1);
        QCOMPARE(tab(f).alarms().size(), 1);
        const QString text = tab(f).alarms().first();
        QVERIFY2(text.startsWith(QStringLiteral("光功率过低：0/1/0 ONT 4，ONT接收 -2")),
                 qPrintable(text));
        // ONT 4's history holds three entries: the first tick before it weakened, plus the two
        // later reads of its port.
        QCOMPARE(tab(f).watch().history(QStringLiteral("0/1/0"), QStringLiteral("4")).size(), 3);
    }
};

QTEST_MAIN(TestOptical)
#include "tst_optical.moc"

/*
 * End-to-end tests that log a window rig into a simulated device, press a query button or trigger
 * an action, and check that the ONT grids, the chassis view, the lookup pane or an exported CSV
 * file match what the simulator holds. Each test builds its own ConsoleRig, usually with reply
 * chopping from chopped(), fills the device with populate() or its own entries, logs in, and only
 * then drives the UI. Expected rows are derived from the simulator's own records and compared with
 * the grid as sorted key strings from gridKeys(), so the order of rows on screen does not matter.
 * A timed poll waits for the asynchronous replies, and after settle() several tests compare again,
 * so a match seen part-way through must still hold at the end. Only everyWiredControlIsEnabled
 * keeps state between data rows, in m_controls.
 */
#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "replies/GridModel.h"
#include "sim/Device.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"
#include "ui/ChassisView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

// Replies paged every twelve lines, each write cut once or, with a seed, at
// random positions into pieces of at most 32 bytes. Cuts at every position
// are the in-process pipeline tests' job; here a piece only has to arrive on
// its own, which a millisecond apart does.
olt::sim::SimOptions chopped(quint32 seed)
{
    olt::sim::SimOptions options;
    // A seed of zero selects the fixed single cut at offset 7 instead of random pieces; the data
    // rows pass 0 for that case.
    if (seed != 0) {
        options.randomSplitSeed = seed;
        options.randomMaxPiece = 32;
    } else {
        options.splitAt = {7};
    }
    options.pieceDelayMs = 1;
    // With twelve lines a page, the 31 ONTs from populate() need several pages, so the board and
    // frame queries cross page breaks.
    options.pageLines = 12;
    return options;
}

// Subscribers on two boards, several ports, each with its own serial and
// software version.
void populate(olt::sim::Device &device)
{
    // Each triple is slot, port and ONT count: 9 + 7 + 4 on slot 1 and 6 + 5 on slot 2, 31 ONTs in
    // all. Port 11 serves the two-digit port row.
    const int ports[][3] = {{1, 0, 9}, {1, 1, 7}, {1, 2, 4}, {2, 0, 6}, {2, 11, 5}};
    // n counts across all ports, so serials and versions are unique on the device; e.g. n = 10
    // gives the serial suffix 0000000A after toUpper().
    int n = 0;
    for (const auto &p : ports) {
        for (int i = 0; i < p[2]; ++i, ++n) {
            olt::sim::SimOnt ont;
            ont.slot = p[0];
            ont.port = p[1];
            ont.sn = QStringLiteral("48575443%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
            ont.srvProfile = 1;
            // The version carries n as two decimal digits, e.g. n = 7 gives V3R007C10.
            ont.softwareVersion = QStringLiteral("V3R0%1C10").arg(n, 2, 10, QLatin1Char('0'));
            // Every third ONT (n = 0, 3, 6, ...) is offline, so both state labels appear in the
            // list test.
            ont.runState = n % 3 == 0 ? QStringLiteral("offline") : QStringLiteral("online");
            // The third ONT on each port passes 40 as the second argument and the rest pass -1;
            // the tests read ids back through onts() instead of predicting them.
            device.addOnt(ont, i == 2 ? 40 : -1);
        }
    }
}

// An empty slot or port matches everything, so the board row (port empty) keeps all of slot 1 and
// the frame row (both empty) keeps every ONT.
bool inScope(const olt::sim::SimOnt &ont, const QString &slot, const QString &port)
{
    return (slot.isEmpty() || ont.slot == slot.toInt()) &&
           (port.isEmpty() || ont.port == port.toInt());
}

// Takes the list by value and returns it sorted, so expected and shown keys compare regardless of
// order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Builds one "a|b|c" key per model row from the chosen columns and sorts the keys; columns left
// out of the list are not checked at all.
QStringList gridKeys(const olt::replies::GridModel &model, const QList<int> &columns)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int c : columns)
            cells << model.cell(row, c);
        keys << cells.join(QLatin1Char('|'));
    }
    return sorted(keys);
}

} // namespace

// Each slot builds its own rig, except everyWiredControlIsEnabled, whose data rows reuse
// m_controls.
class TestQueries : public QObject
{
    Q_OBJECT
private:
    // Shared data table for the list and version tests, one row per scope button. Only the "port"
    // row uses a random-split seed; the others use the fixed cut. An empty slot or port marks a
    // field the button is not expected to read.
    void scopeData()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("port");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("port") << QStringLiteral("PortQuery") << QStringLiteral("1")
                              << QStringLiteral("0") << 11u;
        // Port 11 on slot 2 exercises a two-digit port number end to end.
        QTest::newRow("two-digit port")
            << QStringLiteral("PortQuery") << QStringLiteral("2") << QStringLiteral("11") << 0u;
        QTest::newRow("board") << QStringLiteral("BoardQuery") << QStringLiteral("1") << QString()
                               << 0u;
        QTest::newRow("frame") << QStringLiteral("ChassisQuery") << QString() << QString() << 0u;
    }

private Q_SLOTS:
    void ontListRefreshShowsTheSimulatorsOnts_data() { scopeData(); }
    void ontListRefreshShowsTheSimulatorsOnts()
    {
        QFETCH(QString, button);
        QFETCH(QString, slot);
        QFETCH(QString, port);
        QFETCH(quint32, seed);
        ConsoleRig f(chopped(seed));
        populate(f.sim.device());
        QVERIFY(f.logIn());
        // Each key holds location, id, serial and the state label chosen from runState, matching
        // grid columns 0, 1, 2 and 4 read below.
        QStringList expected;
        for (const auto &ont : f.sim.device().onts())
            if (inScope(ont, slot, port))
                expected << QStringLiteral("0/%1/%2|%3|%4|%5")
                                .arg(ont.slot)
                                .arg(ont.port)
                                .arg(ont.id)
                                .arg(ont.sn, ont.runState == QLatin1String("online")
                                                 ? QStringLiteral("在线")
                                                 : QStringLiteral("离线"));
        expected = sorted(expected);
        // Keeps an empty expectation from passing trivially; the smallest scope here, slot 2 port
        // 11, has 5 ONTs.
        QVERIFY(expected.size() >= 5);

        // A stale row goes when the refresh empties the grid.
        f.grid(olt::test::Grid::OntList).setRows({{QStringLiteral("9/9/9"), QStringLiteral("1")}});
        f.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        // When the button should ignore a field, slot 3 or port 5 is typed, where no ONT lives, so
        // a query that used the field would come back with the wrong rows and fail.
        f.setText(QStringLiteral("ontListSlot"), slot.isEmpty() ? QStringLiteral("3") : slot);
        f.setText(QStringLiteral("ontListPort"), port.isEmpty() ? QStringLiteral("5") : port);
        // The button's object name is the tab prefix plus the row's button, e.g. ontListPortQuery.
        QVERIFY(f.press(QStringLiteral("ontList") + button));
        const auto &model = f.grid(olt::test::Grid::OntList);
        OLT_TRY_COMPARE_WITH_TIMEOUT(gridKeys(model, {0, 1, 2, 4}), expected, 30000);
        QVERIFY(f.settle());
        // Compared again after settle(), so a later page or reply may not add or drop rows after
        // the first match.
        QCOMPARE(gridKeys(model, {0, 1, 2, 4}), expected);
        // For the port query, the entered slot and port must also be saved under 基本/板 and 基本/端口.
        if (button == QLatin1String("PortQuery")) {
            QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("板")), slot);
            QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("端口")), port);
        }
    }

    void ontVersionRefreshShowsTheSimulatorsOnts_data() { scopeData(); }
    void ontVersionRefreshShowsTheSimulatorsOnts()
    {
        QFETCH(QString, button);
        QFETCH(QString, slot);
        QFETCH(QString, port);
        QFETCH(quint32, seed);
        // Seeds are offset by 100 so the version test cuts replies at other positions than the
        // list test; 0 stays 0 to keep the fixed cut.
        ConsoleRig f(chopped(seed == 0 ? 0 : seed + 100));
        populate(f.sim.device());
        QVERIFY(f.logIn());
        QStringList expected;
        // The key is location, id, vendorId and softwareVersion; vendorId is whatever the
        // simulator filled in, since populate() does not set it.
        for (const auto &ont : f.sim.device().onts())
            if (inScope(ont, slot, port))
                expected << QStringLiteral("0/%1/%2|%3|%4|%5")
                                .arg(ont.slot)
                                .arg(ont.port)
                                .arg(ont.id)
                                .arg(ont.vendorId, ont.softwareVersion);
        expected = sorted(expected);

        // A stale row, cleared by the refresh as in the list test.
        f.grid(olt::test::Grid::OntVersion)
            .setRows({{QStringLiteral("9/9/9"), QStringLiteral("1")}});
        f.setText(QStringLiteral("ontVersionFrame"), QStringLiteral("0"));
        // The same trick as the list test: an unused field holds a slot or port with no ONT.
        f.setText(QStringLiteral("ontVersionSlot"), slot.isEmpty() ? QStringLiteral("3") : slot);
        f.setText(QStringLiteral("ontVersionPort"), port.isEmpty() ? QStringLiteral("5") : port);
        QVERIFY(f.press(QStringLiteral("ontVersion") + button));
        const auto &model = f.grid(olt::test::Grid::OntVersion);
        OLT_TRY_COMPARE_WITH_TIMEOUT(gridKeys(model, {0, 1, 2, 4}), expected, 30000);
        QVERIFY(f.settle());
        QCOMPARE(gridKeys(model, {0, 1, 2, 4}), expected);
    }

    void autoFoundRefreshShowsTheSimulatorsList()
    {
        ConsoleRig f(chopped(21));
        QStringList expected;
        // Nine entries spread over slots 1 to 3 by i % 3 and ports 0 to 8, with serials built from
        // multiples of 7919 so each one differs.
        for (int i = 0; i < 9; ++i) {
            olt::sim::SimAutofind entry;
            entry.slot = 1 + i % 3;
            entry.port = i;
            entry.sn =
                QStringLiteral("4B4C565200%1").arg(i * 7919, 6, 16, QLatin1Char('0')).toUpper();
            entry.time = QStringLiteral("2026-03-0%1 10:2%1:00+08:00").arg(i);
            f.sim.device().addAutofind(entry);
            // The list shows the serial with its vendor tag as listed, and the
            // time with the colons (and so the blanks) of its block taken out.
            QString time = entry.time;
            time.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
            // The key is the location, then the serial followed in parentheses by vendorId and the
            // serial from its ninth character on, then the cleaned time; the grid shows these in
            // columns 1, 2 and 10.
            expected << QStringLiteral("0/%1/%2|%3(%4-%5)|%6")
                            .arg(entry.slot)
                            .arg(entry.port)
                            .arg(entry.sn, entry.vendorId, entry.sn.mid(8), time);
        }
        QVERIFY(f.logIn());
        QVERIFY(f.press(QStringLiteral("ontFindAllQuery")));
        const auto &model = f.grid(olt::test::Grid::AutoFound);
        // Only a timed poll and settle() here; there is no second compare afterwards.
        OLT_TRY_COMPARE_WITH_TIMEOUT(gridKeys(model, {1, 2, 10}), sorted(expected), 30000);
        QVERIFY(f.settle());
    }

    void chassisStatusDrawsTheSimulatorsBoards()
    {
        ConsoleRig f(chopped(31));
        QVERIFY(f.logIn());
        // Plugged in after the start-up, so only the menu entry's query can show it.
        f.sim.device().setBoard(7, QStringLiteral("H805GPFD"), olt::sim::BoardKind::Gpon,
                                QStringLiteral("Failed"));
        // Starts from another page so the action's switch to the chassis tab can be seen.
        f.window->selectPage(MainWindow::SettingsTab);
        QVERIFY(f.trigger(QStringLiteral("actionChassis")));
        QCOMPARE(f.find<QTabWidget>(QStringLiteral("mainPages"))->currentIndex(),
                 int(MainWindow::ChassisTab));

        QStringList expected;
        // Expected rows cover every board the device holds, including the one added in slot 7.
        for (const auto &board : f.sim.device().boards())
            expected << QStringLiteral("%1|%2").arg(board.slot).arg(board.name);
        auto *chassis = f.find<olt::ui::ChassisView>(QStringLiteral("chassisView"));
        QVERIFY(chassis);
        // Re-reads the view's boards on each poll as sorted slot|name keys.
        const auto drawn = [chassis] {
            QStringList rows;
            for (const auto &row : chassis->boards())
                rows << QStringLiteral("%1|%2").arg(row.slot).arg(row.name);
            return sorted(rows);
        };
        OLT_TRY_COMPARE_WITH_TIMEOUT(drawn(), sorted(expected), 30000);
        // Only slot 7, whose state is "Failed", must be drawn as not normal; every other board as
        // normal.
        for (const auto &row : chassis->boards())
            QCOMPARE(row.normal, row.slot != 7);
    }

    // The switch on with the chassis page shown fills the view; the switch on with another page,
    // or the key absent, does not.
    void chassisFilledAfterLoginWhenAsked_data()
    {
        QTest::addColumn<QString>("switchValue");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("filled");
        QTest::newRow("on, chassis shown")
            << QStringLiteral("真") << int(MainWindow::ChassisTab) << true;
        QTest::newRow("on, another page")
            << QStringLiteral("真") << int(MainWindow::OntTab) << false;
        // An empty value means the key is not written at all (see the check before write()).
        QTest::newRow("key missing") << QString() << int(MainWindow::ChassisTab) << false;
    }

    void chassisFilledAfterLoginWhenAsked()
    {
        QFETCH(QString, switchValue);
        QFETCH(int, page);
        QFETCH(bool, filled);
        ConsoleRig f;
        // The settings and the page are set before start(), so they are in place when the login
        // completes.
        f.writeConfig();
        if (!switchValue.isEmpty())
            f.t.settings.write(olt::base::keys::kBoardsAtLoginSwitch, switchValue);
        f.build().selectPage(page);
        QVERIFY(f.start() && f.settle());
        // Counts the board queries the device received: command log lines containing "display
        // board 0".
        const QStringList boardQueries =
            f.sim.device().commandLog().filter(QStringLiteral("display board 0"));
        if (!filled) {
            QVERIFY(boardQueries.isEmpty());
            QVERIFY(f.chassisView().boards().isEmpty());
            return;
        }
        // When filled, exactly one board query may have been sent.
        QCOMPARE(boardQueries.size(), 1);
        // Read after the switch to Chinese, so the states are judged right.
        OLT_TRY_COMPARE_WITH_TIMEOUT(f.chassisView().boards().size(),
                                     f.sim.device().boards().size(), 15000);
        for (const auto &row : f.chassisView().boards())
            QVERIFY2(row.normal, qPrintable(row.name));
        // The last drawn row must have slot 21 or higher.
        QVERIFY(f.chassisView().boards().last().slot >= 21);
    }

    void ontLookupFillsTheQueryPane()
    {
        ConsoleRig f(chopped(41));
        populate(f.sim.device());
        // Looks up the last ONT on frame 0, slot 2, port 11, which populate() fills with five.
        const auto onts = f.sim.device().ontsOnPort(0, 2, 11);
        QVERIFY(!onts.isEmpty());
        const olt::sim::SimOnt wanted = onts.last();
        QVERIFY(f.logIn());
        auto *type = f.find<QComboBox>(QStringLiteral("ontLookupType"));
        // Index 4 only means the serial search while the combo still has six entries.
        QCOMPARE(type->count(), 6);
        type->setCurrentIndex(4); // by serial number
        f.setText(QStringLiteral("ontLookupValue"), wanted.sn);
        // The pane text before the query, so the check below proves the query changed it.
        const QString before = f.text(QStringLiteral("ontLookupPane"));
        QVERIFY(f.press(QStringLiteral("ontLookupQuery")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(f.text(QStringLiteral("ontLookupPane")).contains(wanted.sn),
                                    30000);
        QVERIFY(f.settle());
        const QString pane = f.text(QStringLiteral("ontLookupPane"));
        QVERIFY(pane != before);
        // The location may be printed with a padded slot ("0/ 2/11"), so either form is accepted.
        QVERIFY2(pane.contains(QStringLiteral("0/2/11")) ||
                     pane.contains(QStringLiteral("0/ 2/11")),
                 qPrintable(pane));
        // The device must have received the by-sn command for the chosen serial.
        QVERIFY(f.sim.device().commandLog().contains(QStringLiteral("display ont info by-sn ") +
                                                     wanted.sn));
    }

    void exportCsv_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("GBK") << int(olt::replies::CsvEncoding::Gbk);
        QTest::newRow("UTF-8 with BOM") << int(olt::replies::CsvEncoding::Utf8Bom);
    }
    void exportCsv()
    {
        QFETCH(int, encoding);
        ConsoleRig f;
        populate(f.sim.device());
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("ontListSlot"), QStringLiteral("1"));
        f.setText(QStringLiteral("ontListPort"), QStringLiteral("1"));
        QVERIFY(f.press(QStringLiteral("ontListPortQuery")));
        const auto &model = f.grid(olt::test::Grid::OntList);
        // Slot 1 port 1 holds 7 ONTs in populate(), so the grid ends with seven rows.
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 7, 30000);
        QVERIFY(f.settle());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("onts.csv"));
        QString suggested;
        // csvPicker stands in for the file dialog: it records the suggested name and returns the
        // temporary path with this row's encoding. It is reset right after the trigger so no later
        // call uses the captured references.
        f.csvPicker = [&](QWidget *, const QString &name) {
            suggested = name;
            return std::optional<olt::ui::CsvTarget>(
                olt::ui::CsvTarget{path, olt::replies::CsvEncoding(encoding)});
        };
        const QModelIndex index = model.index(0, 0);
        f.gridView(olt::test::Grid::OntList).setCurrentIndex(index);
        QVERIFY(f.trigger(QStringLiteral("ontListExportCsv")));
        f.csvPicker = {};
        QVERIFY(suggested.endsWith(QStringLiteral(".csv")));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QString text;
        if (olt::replies::CsvEncoding(encoding) == olt::replies::CsvEncoding::Utf8Bom) {
            // The UTF-8 BOM is the bytes EF BB BF; it is stripped before decoding, and the GBK
            // file must not start with it.
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            text = QString::fromUtf8(bytes.mid(3));
        } else {
            QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
            text = olt::base::fromGbk(bytes);
        }
        // Lines end with CRLF and empty pieces are skipped, so 8 lines are the header plus the 7
        // rows.
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        QVERIFY2(lines.first().startsWith(QStringLiteral("框/槽/端口,ONT编号,序列号,")),
                 qPrintable(lines.first()));
        // Each data line must equal its model row joined with commas, in model order.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(lines.at(row + 1), model.row(row).join(QLatin1Char(',')));
        // The first data row is at 0/1/1, the slot and port that were queried.
        QVERIFY(lines.at(1).startsWith(QStringLiteral("0/1/1,")));
    }

    // Versions an ONT reports of itself reach the file as text a spreadsheet
    // does not run; a number stays a number.
    void exportedFormulasAreText()
    {
        ConsoleRig f;
        // Two versions start with a formula character and one is a negative number. The first gets
        // a leading apostrophe, the second the apostrophe and double quotes because it holds a
        // comma, and the number is written unchanged.
        const QStringList versions{QStringLiteral("=1+2"), QStringLiteral("@SUM(1,2)"),
                                   QStringLiteral("-25.31")};
        const QStringList written{QStringLiteral("'=1+2"), QStringLiteral("\"'@SUM(1,2)\""),
                                  QStringLiteral("-25.31")};
        for (int i = 0; i < versions.size(); ++i) {
            olt::sim::SimOnt ont;
            ont.slot = 1;
            ont.port = 0;
            // Serials differ by the three-digit i; ids 0, 1 and 2 are asked for, and each add must
            // not return a negative id.
            ont.sn = QStringLiteral("4857544300000%1").arg(i, 3, 10, QLatin1Char('0'));
            ont.srvProfile = 1;
            ont.softwareVersion = versions.at(i);
            QVERIFY(f.sim.device().addOnt(ont, i) >= 0);
        }
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("ontVersionFrame"), QStringLiteral("0"));
        f.setText(QStringLiteral("ontVersionSlot"), QStringLiteral("1"));
        f.setText(QStringLiteral("ontVersionPort"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontVersionPortQuery")));
        const auto &model = f.grid(olt::test::Grid::OntVersion);
        OLT_TRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 30000);
        QVERIFY(f.settle());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("versions.csv"));
        f.csvPicker = [&](QWidget *, const QString &) {
            return std::optional<olt::ui::CsvTarget>(
                olt::ui::CsvTarget{path, olt::replies::CsvEncoding::Gbk});
        };
        f.gridView(olt::test::Grid::OntVersion).setCurrentIndex(model.index(0, 0));
        QVERIFY(f.trigger(QStringLiteral("ontVersionExportCsv")));
        f.csvPicker = {};

        // The header is compared byte for byte, so its column names must match the export exactly.
        QString expected =
            QStringLiteral("框/槽/端口,ONT编号,生产厂商ID,ONT类型,软件版本,OUI版本\r\n");
        for (int row = 0; row < 3; ++row) {
            const QStringList cells = model.row(row);
            // Column 4 shows the version as the ONT reported it; only the copy in the file is
            // escaped.
            QCOMPARE(cells.at(4), versions.at(row));
            expected += cells.mid(0, 4).join(QLatin1Char(',')) + QLatin1Char(',') +
                        written.at(row) + QLatin1Char(',') + cells.at(5) + QStringLiteral("\r\n");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares raw bytes, so the GBK encoding of the header and cells is checked too.
        QCOMPARE(file.readAll(), olt::base::toGbk(expected));
    }

    // One row per control name that must exist in a freshly built window and be enabled.
    void everyWiredControlIsEnabled_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"ontListPortQuery",
                                 "ontVersionChassisQuery",
                                 "ontDetailQuery",
                                 "ontDetailServiceQuery",
                                 "ontFindPortState",
                                 "ontFindPortQuery",
                                 "ontFindAllQuery",
                                 "ontLookupQuery",
                                 "queryFunctionRun",
                                 "queryGlobal",
                                 "queryPortState",
                                 "alarmQuery",
                                 "alarmClear",
                                 "uplinkPortVlan",
                                 "fanSpeedSet",
                                 "boardDiscoveryButton",
                                 "boardConfirmAll",
                                 "backupRun",
                                 "backupRestore",
                                 "backupActivate",
                                 "systemSave",
                                 "consoleSave",
                                 "methSet",
                                 "routeSet",
                                 "autoSaveInterval",
                                 "secLoop",
                                 "ontModifyLoid",
                                 "ontResetBoard",
                                 "ontRestoreOne",
                                 "ontDeleteBoard",
                                 "ontInfoBoard",
                                 "ontOpticalPort",
                                 "ontPonPortInfo",
                                 "ontVersionShowInfo",
                                 "autoFoundExportCsv",
                                 "ontVersionExportCsv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyWiredControlIsEnabled()
    {
        QFETCH(QString, name);
        // The rows only read a freshly built window, so they share one.
        if (!m_controls)
            m_controls = std::make_unique<olt::test::WindowRig>();
        olt::test::WindowRig &rig = *m_controls;
        MainWindow &window = rig.build();
        // The rig must report the operation as available before the object is looked up by name.
        QVERIFY(rig.operationAvailable(name));
        QObject *object = window.findChild<QObject *>(name);
        QVERIFY(object);
        // Read through the "enabled" property, so a QAction and a QWidget are checked alike.
        QVERIFY(object->property("enabled").toBool());
    }

private:
    // Created by the first row of everyWiredControlIsEnabled, kept for the later rows and
    // destroyed with the test object.
    std::unique_ptr<olt::test::WindowRig> m_controls;
};

QTEST_MAIN(TestQueries)
#include "tst_queries.moc"

/*
 * End-to-end tests of the result grids. A simulated device gets four ONTs on 0/1/3 before login,
 * the ONT list query is run and waited on, and then the grid model, its CSV and XLSX exports and
 * its column widths are checked. populate and listOntsOf013 give the first two tests their shared
 * fixture. The export tests replace csvPicker with one returning a fixed path, then reset it.
 */
#include "base/Gbk.h"
#include "replies/GridModel.h"
#include "replies/XlsxExport.h"
#include "sim/Device.h"
#include "support/TestFiles.h"
#include "support/WindowRig.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/OpticalTab.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using olt::test::ConsoleRig;
using olt::test::Grid;

namespace {

// One ONT of the fixture: id is its ONT id, description may be empty, and offline picks its run
// state.
struct Subscriber
{
    int id;
    const char *description;
    bool offline;
};

// 0/1/3 as an operator sees it: named rooms and users, one terminal never
// named, two offline.
const Subscriber kSubscribers[] = {
    {0, "room12", true},
    {1, "user-0042 二楼", false},
    {2, "", true},
    {5, "楼道1 的光猫", false},
};

void populate(olt::sim::Device &device)
{
    for (const Subscriber &s : kSubscribers) {
        olt::sim::SimOnt ont;
        ont.slot = 1;
        ont.port = 3;
        // The serial is the fixed prefix plus the id as three zero-padded digits, so id 5 gives
        // 4857544300000005.
        ont.sn = QStringLiteral("4857544300000%1").arg(s.id, 3, 10, QLatin1Char('0'));
        ont.srvProfile = 1;
        ont.description = QString::fromUtf8(s.description);
        ont.runState = s.offline ? QStringLiteral("offline") : QStringLiteral("online");
        // The id is passed as the ONT id, leaving ids 3 and 4 unused on the port.
        device.addOnt(ont, s.id);
    }
}

// Pages short enough that the description table is cut by paging prompts.
olt::sim::SimOptions paged()
{
    olt::sim::SimOptions options;
    options.pageLines = 6;
    return options;
}

// Returns false if the query cannot be pressed or the grid does not reach one row per subscriber
// within 30000 ms.
bool listOntsOf013(ConsoleRig &f)
{
    f.setText(QStringLiteral("ontListSlot"), QStringLiteral("1"));
    f.setText(QStringLiteral("ontListPort"), QStringLiteral("3"));
    if (!f.press(QStringLiteral("ontListPortQuery")))
        return false;
    const auto &model = f.grid(Grid::OntList);
    if (!QTest::qWaitFor([&] { return model.rowCount() == int(std::size(kSubscribers)); }, 30000))
        return false;
    return f.settle();
}

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The listing's description table fills the grid's last column "描述",
    // through the paging prompts; offline terminals have a colour of their own.
    void ontListShowsDescriptionsAndOfflineRows()
    {
        ConsoleRig f(paged());
        populate(f.sim.device());
        QVERIFY(f.logIn());
        QVERIFY(listOntsOf013(f));
        const auto &model = f.grid(Grid::OntList);
        // Nine columns, with 描述 last at index 8.
        QCOMPARE(model.columnCount(), 9);
        QCOMPARE(model.headerData(8, Qt::Horizontal).toString(), QStringLiteral("描述"));

        QVariant offlineColour;
        // Rows follow kSubscribers order, so a row index selects its subscriber.
        for (int row = 0; row < model.rowCount(); ++row) {
            const Subscriber &s = kSubscribers[row];
            QCOMPARE(model.cell(row, 1), QString::number(s.id));
            QCOMPARE(model.cell(row, 8), QString::fromUtf8(s.description));
            QCOMPARE(model.cell(row, 4),
                     s.offline ? QStringLiteral("离线") : QStringLiteral("在线"));
            // Offline rows carry one valid foreground colour on both the serial and description
            // columns; online rows carry none.
            const QVariant colour = model.index(row, 2).data(Qt::ForegroundRole);
            if (s.offline) {
                QVERIFY2(colour.canConvert<QColor>() && colour.value<QColor>().isValid(),
                         qPrintable(QString::number(row)));
                offlineColour = colour;
                QCOMPARE(model.index(row, 8).data(Qt::ForegroundRole), colour);
            } else {
                QVERIFY2(!colour.isValid(), qPrintable(QString::number(row)));
            }
        }
        // Dark enough to read on the white grid.
        QVERIFY(offlineColour.value<QColor>().lightness() < 128);

        // The CSV export carries the column last.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("onts.csv"));
        // The picker returns a fixed path with GBK encoding instead of asking, and is cleared
        // after the export.
        f.csvPicker = [&](QWidget *, const QString &) {
            return std::optional<olt::ui::CsvTarget>(
                olt::ui::CsvTarget{path, olt::replies::CsvEncoding::Gbk});
        };
        QVERIFY(f.trigger(QStringLiteral("ontListExportCsv")));
        f.csvPicker = {};
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is decoded from GBK and split on CRLF: a header and four rows. The unnamed
        // terminal ends in an empty last field.
        const QStringList lines =
            olt::base::fromGbk(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.first(), QStringLiteral("框/槽/端口,ONT编号,序列号,控制标志,运行标志,"
                                               "配置状态,匹配状态,保护侧,描述"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("0/1/3,0,4857544300000000,激活,离线,正常,匹配,否,room12"));
        QCOMPARE(lines.at(3), QStringLiteral("0/1/3,2,4857544300000002,激活,离线,正常,匹配,否,"));
    }

    // Every grid with "导出CSV…" offers "导出XLSX…" right after it, and it
    // writes a workbook of the grid.
    void xlsxExportBesideCsv_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ONT list") << QStringLiteral("ontList") << QStringLiteral("序列号");
        QTest::newRow("auto-found")
            << QStringLiteral("autoFound") << QStringLiteral("ONT自动发现时间");
        QTest::newRow("versions") << QStringLiteral("ontVersion") << QStringLiteral("OUI版本");
        QTest::newRow("optical") << QStringLiteral("optical")
                                 << QStringLiteral("ONT接收光功率(dBm)");
    }
    void xlsxExportBesideCsv()
    {
        QFETCH(QString, grid);
        QFETCH(QString, caption);
        // Builds without XLSX support skip the whole test.
        if (!olt::replies::xlsxAvailable())
            QSKIP("this build writes no XLSX");
        ConsoleRig f;
        populate(f.sim.device());
        QVERIFY(f.logIn());
        QVERIFY(listOntsOf013(f));

        auto *csv = f.find<QAction>(grid + QStringLiteral("ExportCsv"));
        auto *xlsx = f.find<QAction>(grid + QStringLiteral("ExportXlsx"));
        QVERIFY(csv);
        QVERIFY(xlsx);
        QCOMPARE(xlsx->text(), QStringLiteral("导出XLSX…"));
        // The first QMenu among the CSV action's associated objects is the one that must list XLSX
        // right after CSV.
        QMenu *menu = nullptr;
        for (QObject *o : csv->associatedObjects())
            menu = menu ? menu : qobject_cast<QMenu *>(o);
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.indexOf(xlsx), actions.indexOf(csv) + 1);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
        QString suggested;
        // suggested records the file name the export proposes, which must end in .xlsx.
        f.csvPicker = [&](QWidget *, const QString &name) {
            suggested = name;
            return std::optional<olt::ui::CsvTarget>(olt::ui::CsvTarget{path});
        };
        QVERIFY(f.trigger(grid + QStringLiteral("ExportXlsx")));
        f.csvPicker = {};
        QVERIFY2(suggested.endsWith(QStringLiteral(".xlsx")), qPrintable(suggested));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An XLSX file is a zip archive, so it starts with the zip local header signature.
        QVERIFY(file.readAll().startsWith("PK\x03\x04"));
        const QString strings =
            QString::fromUtf8(olt::test::zipPart(path, QStringLiteral("xl/sharedStrings.xml")));
        // Captions and text cells are stored as shared strings, so the caption appears as a <t>
        // element.
        QVERIFY2(strings.contains(QStringLiteral("<t>") + caption + QStringLiteral("</t>")),
                 qPrintable(strings));
        if (grid == QLatin1String("ontList")) {
            QVERIFY(strings.contains(QStringLiteral("<t>0/1/3</t>")));
            QVERIFY(strings.contains(QStringLiteral("<t>楼道1 的光猫</t>")));
        }
        const QByteArray sheet =
            olt::test::zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Cell A1 is written as a shared-string cell.
        QVERIFY(sheet.contains("<c r=\"A1\" t=\"s\">"));
    }

    // A serial is shown whole: the columns take the width their cells and
    // captions need, and the operator can still drag them.
    void autoFoundColumnsFitTheirContent()
    {
        ConsoleRig f;
        for (int i = 0; i < 3; ++i) {
            olt::sim::SimAutofind found;
            found.slot = 1;
            found.port = 3;
            found.sn = QStringLiteral("48575443A1B2C30%1").arg(i);
            // Clearing loid leaves the 逻辑标识 column empty.
            found.loid.clear();
            f.sim.device().addAutofind(found);
        }
        QVERIFY(f.logIn());
        QVERIFY(f.press(QStringLiteral("ontFindAllQuery")));
        const auto &model = f.grid(Grid::AutoFound);
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 30000);
        QVERIFY(f.settle());
        QTableView &view = f.gridView(Grid::AutoFound);
        const QAbstractItemView &cells = view;
        // The serial cell is longer than 16 characters, and column 2 must be at least as wide as
        // its contents' size hint.
        QVERIFY(model.cell(0, 2).size() > 16);
        QVERIFY2(view.columnWidth(2) >= cells.sizeHintForColumn(2),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(view.columnWidth(2))
                                .arg(cells.sizeHintForColumn(2))));
        // "逻辑标识" is empty: it no longer keeps its 150 pixels.
        QCOMPARE(model.cell(0, 4), QString());
        QVERIFY2(view.columnWidth(4) < 150, qPrintable(QString::number(view.columnWidth(4))));
        // Column 4 is narrower than 150 pixels but still as wide as its caption in the header
        // font.
        const int caption = view.horizontalHeader()->fontMetrics().horizontalAdvance(
            model.headerData(4, Qt::Horizontal).toString());
        QVERIFY(view.columnWidth(4) >= caption);
        // Interactive mode keeps the column draggable by the operator.
        QCOMPARE(view.horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
    }
};

QTEST_MAIN(TestGrids)
#include "tst_grids.moc"

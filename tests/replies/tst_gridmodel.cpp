/*
 * Checks GridModel, a table model built from a list of column definitions. It takes cells as a
 * flat row-major list, as whole rows, or as parsed row structs. Each row is padded with empty
 * strings or truncated to the column count. A full replacement emits one modelReset and an append
 * emits rowsInserted.
 */
#include "replies/GridColumns.h"
#include "replies/GridModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace olt::replies;

class TestGridModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Five cells over three columns give rows [1,2,3] and [4,5,""]. An out-of-range cell such as
    // (2,0) reads as an empty string.
    void cellsAreRowMajorAndPadded()
    {
        GridModel m({{"a", 10}, {"b", 10}, {"c", 10}});
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        m.setCells({"1", "2", "3", "4", "5"}); // the short last row is padded
        QCOMPARE(resets.size(), 1);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.row(1), (QStringList{"4", "5", ""}));
        QCOMPARE(m.cell(0, 2), QStringLiteral("3"));
        QCOMPARE(m.cell(2, 0), QString());
        QCOMPARE(m.data(m.index(1, 1)).toString(), QStringLiteral("5"));
    }

    // setRows pads {"x"} to two cells and drops "dropped". The appended row is inserted at index
    // 2, which is the first argument of rowsInserted after the parent.
    void appendAndRowsAgree()
    {
        GridModel m({{"a", 10}, {"b", 10}});
        m.setRows({{"x"}, {"y", "z", "dropped"}});
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.appendCells({"p", "q"});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.row(0), (QStringList{"x", ""}));
        QCOMPARE(m.row(1), (QStringList{"y", "z"}));
        QCOMPARE(m.row(2), (QStringList{"p", "q"}));
    }

    // Rows are kept rather than re-flowed when columns change: [3,4] becomes [3,4,""], not a
    // regrouping of the four cells.
    void newColumnCountKeepsTheRows()
    {
        GridModel m({{"a", 10}, {"b", 10}});
        m.setCells({"1", "2", "3", "4"});
        m.setColumns({{"a", 10}, {"b", 10}, {"c", 10}});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.row(1), (QStringList{"3", "4", ""}));
        m.clear();
        QCOMPARE(m.rowCount(), 0);
    }

    // Parsed rows map their fields to columns in order. The CSV of one row has two newlines, for
    // the header line and the data line.
    void parsedRowsAreKeptAndAppended()
    {
        GridModel m(ontVersionColumns());
        OntVersionRow a{"0/1/0", "1", "KLVR", "HG8", "V1", "5"};
        OntVersionRow b{"0/1/1", "2", "KLVR", "HG8", "V2", "5"};
        m.appendParsedRows({a});
        m.appendParsedRows({b});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.row(1), (QStringList{"0/1/1", "2", "KLVR", "HG8", "V2", "5"}));
        // Mixed with plain cells the rows stay in order.
        m.appendCells({"0/2/0", "3"});
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.cell(2, 0), QStringLiteral("0/2/0"));
        QCOMPARE(m.cell(0, 4), QStringLiteral("V1"));

        GridModel list(ontListColumns());
        list.setParsedRows(
            QList<OntRow>{{"0/1/3", "7", "SN", "激活", "在线", "正常", "匹配", "否"}});
        QCOMPARE(list.cell(0, 7), QStringLiteral("否"));
        QCOMPARE(list.toCsv(CsvEncoding::Utf8).count('\n'), 2);
    }

    // 32768 rows of eight cells each must arrive through exactly one modelReset, with the last row
    // intact.
    void fullFrameInOneReset()
    {
        GridModel m(ontListColumns());
        QList<QString> cells;
        for (int i = 0; i < 32768; ++i)
            cells << QString::number(i) << "1"
                  << "SN"
                  << "激活"
                  << "在线"
                  << "正常"
                  << "匹配"
                  << "否";
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        m.setCells(cells);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(m.rowCount(), 32768);
        QCOMPARE(m.cell(32767, 0), QStringLiteral("32767"));
    }
};

QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_gridmodel.moc"

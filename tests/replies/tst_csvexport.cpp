/*
 * Tests CSV export: `csvLine` quoting and its neutralising of formula-like cells, `toCsv` in three
 * encodings, and `GridModel`, which holds grid rows, reports its fill through model signals, and
 * writes itself out as CSV with a header line.
 */
#include "base/Gbk.h"
#include "replies/CsvExport.h"
#include "replies/GridColumns.h"
#include "replies/GridModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace olt;
using namespace olt::replies;

class TestCsvExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quoting_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("line");
        // Cells containing a comma, quote or line break are wrapped in double quotes, with inner
        // quotes doubled. Every line ends in CRLF, and an empty cell leaves nothing between
        // commas.
        QTest::newRow("plain") << QStringList{"0/1/3", "7", ""} << "0/1/3,7,\r\n";
        QTest::newRow("comma") << QStringList{"a,b", "c"} << "\"a,b\",c\r\n";
        QTest::newRow("quote") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"\r\n";
        QTest::newRow("line break") << QStringList{"x\r\ny"} << "\"x\r\ny\"\r\n";
    }
    void quoting()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, line);
        QCOMPARE(csvLine(cells), line);
    }

    // What an ONT reports of itself reaches the export: a spreadsheet must
    // not run it.
    void formulaLikeCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        // A leading =, +, -, @, tab or CR gets an apostrophe first, and quoting then applies to
        // the prefixed text. "@SUM(1,2)" becomes "'@SUM(1,2)" and is quoted for its comma.
        QTest::newRow("equals") << "=1+2"
                                << "'=1+2";
        QTest::newRow("command") << "=cmd|' /C calc'!A0"
                                 << "'=cmd|' /C calc'!A0";
        QTest::newRow("plus") << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1:A9)"
                            << "'@SUM(A1:A9)";
        QTest::newRow("at, quoted for its comma") << "@SUM(1,2)"
                                                  << "\"'@SUM(1,2)\"";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "\"'\r=1\"";
        // Plain signed numbers and a lone "-" are left alone, but "-1.2.3" and "+" are prefixed.
        // Only the first character is tested, so "V3R=1" and " =1" pass unchanged.
        QTest::newRow("negative number") << "-25.31"
                                         << "-25.31";
        QTest::newRow("signed number") << "+3"
                                       << "+3";
        QTest::newRow("negative integer") << "-7"
                                          << "-7";
        QTest::newRow("no value") << "-"
                                  << "-";
        QTest::newRow("two points") << "-1.2.3"
                                    << "'-1.2.3";
        QTest::newRow("sign alone") << "+"
                                    << "'+";
        QTest::newRow("formula inside") << "V3R=1"
                                        << "V3R=1";
        QTest::newRow("blank first") << " =1"
                                     << " =1";
    }
    void formulaLikeCells()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        // The trailing "x" cell shows the prefix belongs to the first cell only and the line still
        // ends in CRLF.
        QCOMPARE(csvLine({cell, QStringLiteral("x")}), written + QStringLiteral(",x\r\n"));
    }

    void encodings()
    {
        const QList<QStringList> rows{{QStringLiteral("序列号"), "x"},
                                      {QStringLiteral("激活"), "1"}};
        const QString text = QStringLiteral("序列号,x\r\n激活,1\r\n");
        // Gbk matches `base::toGbk` of the text, Utf8Bom is the bytes EF BB BF followed by the
        // UTF-8 text, and Utf8 has no BOM.
        QCOMPARE(toCsv(rows, CsvEncoding::Gbk), base::toGbk(text));
        QCOMPARE(toCsv(rows, CsvEncoding::Utf8Bom), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        QCOMPARE(toCsv(rows, CsvEncoding::Utf8), text.toUtf8());
    }

    void gridModelFillsAtOnce()
    {
        GridModel model(ontListColumns());
        QCOMPARE(model.columnCount(), 8);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("序列号"));
        // Column widths are reported through `SizeHintRole` on the horizontal header.
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 150);
        QList<OntRow> rows;
        for (int i = 0; i < 32768; ++i)
            rows.append(OntRow{"0/1/3", QString::number(i), "SN", "a", "b", "c", "d", "e"});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        model.setRows(cellRows(rows));
        // Filling 32768 rows at once with `setRows` gives one `modelReset` and no `rowsInserted`.
        // `appendRows` then gives one insert for its three rows.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserts.size(), 0);
        QCOMPARE(model.rowCount(), 32768);
        QCOMPARE(model.data(model.index(32767, 1)).toString(), QStringLiteral("32767"));
        model.appendRows(cellRows(rows.mid(0, 3)));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(model.rowCount(), 32771);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void gridModelCsv()
    {
        GridModel model(ontVersionColumns());
        // Short rows are padded with empty cells, and a row longer than the six columns is cut, so
        // "extra" is not written.
        model.setRows({{"0/1/3", "7", "KLVR"}, {"0/1/4", "1", "A,B", "t", "v", "o", "extra"}});
        const QString expected =
            QStringLiteral("框/槽/端口,ONT编号,生产厂商ID,ONT类型,软件版本,OUI版本\r\n"
                           "0/1/3,7,KLVR,,,\r\n"
                           "0/1/4,1,\"A,B\",t,v,o\r\n");
        // The model's CSV is the header line followed by its rows, quoted as `csvLine` does and
        // encoded as GBK.
        QCOMPARE(model.toCsv(CsvEncoding::Gbk), base::toGbk(expected));
    }
};

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"

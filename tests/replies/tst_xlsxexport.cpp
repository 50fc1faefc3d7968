/*
 * Fills a GridModel with two ONT rows, writes it as XLSX through toXlsx and saves the bytes to a
 * temporary file. It then reads the shared-string table and the first worksheet back out of the
 * zip and checks that every cell, the header row included, is stored as a string with its text
 * unchanged. The test is skipped when the build writes no XLSX, and it fails at once when no unzip
 * tool can be found.
 */
#include "replies/GridModel.h"
#include "replies/XlsxExport.h"
#include "support/TestFiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace olt::replies;

namespace {

// Collects the text of each si element in document order, so a list index equals the shared-string
// index that a cell's v element holds. The t runs inside one si are concatenated, which joins
// rich-text pieces into one string.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QString text;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            text.clear();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            text += r.readElementText();
        else if (r.isEndElement() && r.name() == QLatin1String("si"))
            out << text;
    }
    return out;
}

struct Cell
{
    QString ref;
    QString type;
    QString value;
};

// For each c element, takes its r and t attributes and the text of its v child. The inner loop
// stops at the cell's own end tag, and a cell without v keeps an empty value.
QList<Cell> sheetCells(const QByteArray &xml)
{
    QList<Cell> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            Cell c{r.attributes().value(QLatin1String("r")).toString(),
                   r.attributes().value(QLatin1String("t")).toString(),
                   {}};
            while (!r.atEnd() && !(r.isEndElement() && r.name() == QLatin1String("c"))) {
                r.readNext();
                if (r.isStartElement() && r.name() == QLatin1String("v"))
                    c.value = r.readElementText();
            }
            out << c;
        }
    }
    return out;
}

} // namespace

class TestXlsxExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!xlsxAvailable())
            QSKIP("this build writes no XLSX");
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QFAIL("unzip is needed to read the workbook back (scripts/deps.sh installs it)");
    }

    // What a spreadsheet would take for a date or a number stays text: every
    // cell of the sheet is a shared string, the header row first, Chinese whole.
    void gridAsTextCells()
    {
        GridModel model(ontListGridColumns());
        // The values are picked to tempt a spreadsheet into converting them: "12" and "007" as
        // numbers, "1E10" as an exponent number, "=1+2" as a formula, "0/1/3" as a possible date.
        // Each must come back as the same text.
        const QStringList first{"0/1/3", "12", "4857544300000012", "激活", "离线", "初始",
                                "初始",  "否", "楼道1 的光猫"};
        const QStringList second{"0/11/12", "007",  "1E10", "激活", "在线",
                                 "正常",    "匹配", "否",   "=1+2"};
        model.setRows({first, second});
        QString reason;
        const QByteArray bytes = model.toXlsx(&reason);
        QCOMPARE(reason, QString());
        QVERIFY(bytes.startsWith("PK\x03\x04"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grid.xlsx"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        const QStringList strings =
            sharedStrings(olt::test::zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        const QList<Cell> cells =
            sheetCells(olt::test::zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        QVERIFY(!cells.isEmpty());
        // Three rows: the header and the two data rows. The row number is read after a single
        // column letter, which is enough for the nine columns A to I.
        QStringList rowTexts[3];
        const QString columns = QStringLiteral("ABCDEFGHI");
        for (const Cell &c : cells) {
            QVERIFY2(c.type == QLatin1String("s") || c.type == QLatin1String("inlineStr"),
                     qPrintable(c.ref + QLatin1Char(' ') + c.type));
            const int row = c.ref.mid(1).toInt();
            QVERIFY2(row >= 1 && row <= 3, qPrintable(c.ref));
            const qsizetype column = columns.indexOf(c.ref.at(0));
            QVERIFY2(column >= 0, qPrintable(c.ref));
            QStringList &texts = rowTexts[row - 1];
            while (texts.size() <= column)
                texts << QString();
            // The cell value is read as a shared-string index. QStringList::value returns an empty
            // string for an index outside the table.
            texts[column] = strings.value(c.value.toInt());
        }
        QCOMPARE(rowTexts[0], headers(ontListGridColumns()));
        QCOMPARE(rowTexts[1], first);
        QCOMPARE(rowTexts[2], second);
    }
};

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"

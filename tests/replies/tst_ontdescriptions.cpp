/*
 * Checks that the ONT descriptions printed in a second table after an ONT listing end up on the
 * matching rows. It checks this both through the incremental reply rig and through
 * OntRowTable::fromReply. listing() builds a port listing with four ONT rows around a description
 * table supplied by each test row. descriptionsOfListing cuts that text at each \x01 mark into GBK
 * writes joined by paging-prompt and erase bytes, feeds them to a ReplyRig in order, and reads the
 * rows the rig leaves in targets.m_ontList. descriptionsPerPortBlock checks a frame listing in
 * which each port block has its own description table.
 */
#include "base/Gbk.h"
#include "support/ReplyRig.h"
#include "support/TerminalBytes.h"

#include <QtTest>

using namespace olt;

namespace {

// Dashed rule that frames both the ONT table and the description table, so an empty description
// list leaves two of them back to back.
const QString kDashes = QStringLiteral(
    "  -----------------------------------------------------------------------------");

// An ONT listing of 0/1/3 whose description table is `descriptions`; a
// "\x01" in it is where the OLT stopped at its paging prompt.
QString listing(const QStringList &descriptions)
{
    // ONT 1 carries control flag 配置中 and is expected not to become a row, so rows for ONTs 0, 4
    // and 12 remain; the description table can still name ONT 1.
    const QStringList lines{
        QStringLiteral("display ont info 0 1 3 all"),
        kDashes,
        QStringLiteral(
            "  框/槽/端口 ONT    SN                控制        运行     配置     匹配     保护"),
        QStringLiteral(
            "             编号                     标志        状态     状态     状态     侧"),
        kDashes,
        QStringLiteral(
            "  0/ 1/3    0  F6JO2SI8TTKDYDRC  激活        离线     初始     初始     否"),
        QStringLiteral(
            "  0/ 1/3    1  R2PQNML2L0SI92ZN  配置中      在线     正常     匹配     否"),
        QStringLiteral(
            "  0/ 1/3    4  PVDWI3METQ3PRRLV  激活        -        -        -        是"),
        QStringLiteral(
            "  0/ 1/3   12  A5N97LH1IWH4YG96  激活        在线     正常     不匹配   否"),
        kDashes,
    };
    // Closing block of totals line, blank line and config prompt; the description lines sit
    // between the ONT table's closing dashes and this block.
    const QStringList tail{kDashes, QStringLiteral("  在端口 0/ 1/3 下，ONT总数：4，在线数：2"),
                           kDashes, QString(), QStringLiteral("MA5680T(config)#")};
    // Lines are joined with CRLF as the OLT sends them; with no descriptions there is no
    // description header at all, which the "no description table" row relies on.
    return (lines + descriptions + tail).join(QStringLiteral("\r\n"));
}

// Header of the description table; the "paging prompt before the header" case puts \x01 right in
// front of it.
const QString kHeader = QStringLiteral("  框/槽/端口 ONT编号  描述");

} // namespace

class TestOntDescriptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each registered ONT of the listing gets the description its second
    // table gives it; the rows themselves stay as the first table has them.
    void descriptionsOfListing_data()
    {
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("expected"); // of ONTs 0, 4 and 12
        // ONT 1's description is dropped because ONT 1 is not among the rows; the trailing spaces
        // of "user-0042 二楼 东  " are cut while its inner spaces stay.
        QTest::newRow("one per ONT, blanks inside")
            << QStringList{kHeader,
                           kDashes,
                           QStringLiteral("  0/ 1/3       0   room12"),
                           QStringLiteral("  0/ 1/3       1   not registered yet"),
                           QStringLiteral("  0/ 1/3       4   user-0042 二楼 东  "),
                           QStringLiteral("  0/ 1/3      12   楼道1 的光猫")}
            << QStringList{"room12", "user-0042 二楼 东", "楼道1 的光猫"};
        // ONT 0's line ends right after its id and ONT 4 has no line at all; both give "".
        QTest::newRow("missing: printed empty, or no line")
            << QStringList{kHeader, kDashes, QStringLiteral("  0/ 1/3       0   "),
                           QStringLiteral("  0/ 1/3      12   x")}
            << QStringList{"", "", "x"};
        // The \x01 splits the text into two writes, so the ONT 4 line arrives in a second write
        // after the erase bytes.
        QTest::newRow("paging prompt inside the table")
            << QStringList{kHeader, kDashes, QStringLiteral("  0/ 1/3       0   room12"),
                           QStringLiteral("\x01  0/ 1/3       4   a b"),
                           QStringLiteral("  0/ 1/3      12   c")}
            << QStringList{"room12", "a b", "c"};
        // The prompt lands before the header, so the table starts in the second write; ONT 0 has
        // no line and stays "".
        QTest::newRow("paging prompt before the header")
            << QStringList{QStringLiteral("\x01") + kHeader, kDashes,
                           QStringLiteral("  0/ 1/3       4   user-1"),
                           QStringLiteral("  0/ 1/3      12   user-2")}
            << QStringList{"", "user-1", "user-2"};
        // The second line holds only indentation and "1", and is glued to ONT 0's description with
        // no space; ONT 12 has no line and gets "".
        QTest::newRow("long description wrapped")
            << QStringList{kHeader, kDashes,
                           QStringLiteral("  0/ 1/3       0   FRANCISCO_JAVIER_CHA_0_0_15_9.7_"),
                           QStringLiteral("                   1"),
                           QStringLiteral("  0/ 1/3       4   d")}
            << QStringList{"FRANCISCO_JAVIER_CHA_0_0_15_9.7_1", "d", ""};
        // Descriptions are matched by ONT id, not by position: reversed lines still give a, b, c
        // in row order.
        QTest::newRow("another order than the table's")
            << QStringList{kHeader, kDashes, QStringLiteral("  0/ 1/3      12   c"),
                           QStringLiteral("  0/ 1/3       4   b"),
                           QStringLiteral("  0/ 1/3       0   a")}
            << QStringList{"a", "b", "c"};
        // Without a description table every description is empty, yet the three rows still come
        // through.
        QTest::newRow("no description table") << QStringList{} << QStringList{"", "", ""};
    }
    void descriptionsOfListing()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, expected);
        // The OLT sends its prompt at the end of one write and the erase
        // before the rest of the text in the next.
        const QStringList pieces = listing(descriptions).split(QLatin1Char('\x01'));
        QList<QByteArray> writes;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // Every write after the first begins with erase bytes, and every write but the last
            // ends with the Chinese paging prompt; a text with no \x01 becomes one plain GBK
            // write.
            QByteArray bytes = i > 0 ? test::erase(39) : QByteArray();
            bytes += base::toGbk(pieces.at(i));
            if (i + 1 < pieces.size())
                bytes += test::zhPagingPrompt();
            writes << bytes;
        }
        // Writes are fed one at a time, so the parser has to carry a half-read table across the
        // paging prompt.
        test::ReplyRig rig;
        for (const QByteArray &w : writes)
            rig.feed(w);

        const QList<replies::OntRow> &rows = rig.targets.m_ontList;
        // Three rows, not four, because the 配置中 row is left out.
        QCOMPARE(rows.size(), 3);
        QStringList got;
        for (const replies::OntRow &r : rows)
            got << r.description;
        QCOMPARE(got, expected);
        // The description table must not alter the other fields: row 0 keeps id 0, and row 2 (ONT
        // 12) keeps its serial and protect flag from the first table.
        QCOMPARE(rows.at(0).ontId, QStringLiteral("0"));
        QCOMPARE(rows.at(2).serial, QStringLiteral("A5N97LH1IWH4YG96"));
        QCOMPARE(rows.at(2).protect, QStringLiteral("否"));
    }

    // The frame listing has one block per port, each with its own table of
    // descriptions; a two-digit port is compacted as in the ONT table.
    void descriptionsPerPortBlock()
    {
        // Two port blocks, each with one ONT row and its own description table; both ONTs have id
        // 0, so each description has to be taken from its own block.
        const QString text =
            QStringList{
                QStringLiteral("display ont info 0 all"),
                kDashes,
                QStringLiteral(
                    "  0/ 1/3    0  F6JO2SI8TTKDYDRC  激活        离线     初始     初始     否"),
                kDashes,
                kHeader,
                kDashes,
                QStringLiteral("  0/ 1/3       0   first port"),
                kDashes,
                QStringLiteral(
                    "  0/ 1/12   0  R2PQNML2L0SI92ZN  激活        在线     正常     匹配     否"),
                kDashes,
                kHeader,
                kDashes,
                QStringLiteral("  0/ 1/12      0   描述 of port twelve"),
                kDashes,
                QString(),
                QStringLiteral("MA5680T(config)#")}
                .join(QStringLiteral("\r\n"));
        // Parsed in one go by OntRowTable::fromReply rather than through the rig.
        const replies::OntRowTable table = replies::OntRowTable::fromReply(text);
        QCOMPARE(table.size(), 2);
        QCOMPARE(table.cell(0, replies::OntRowTable::kDescriptionColumn),
                 QStringLiteral("first port"));
        // "0/ 1/12" in the listing comes out compacted as "0/1/12" in column 0.
        QCOMPARE(table.cell(1, 0), QStringLiteral("0/1/12"));
        QCOMPARE(table.cell(1, replies::OntRowTable::kDescriptionColumn),
                 QStringLiteral("描述 of port twelve"));
    }
};

QTEST_GUILESS_MAIN(TestOntDescriptions)
#include "tst_ontdescriptions.moc"

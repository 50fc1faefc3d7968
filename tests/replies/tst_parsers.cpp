/*
 * Tests the reply parsers for ONT listings, ONT versions, auto-found ONTs and boards, together
 * with the helpers textBetween, FspParts::split and tableCells. Most cases decode a GBK fixture
 * and check fields of the returned rows. ontListRowsAsTableCells ties each row of parseOntList to
 * tableCells of its line and to OntRowTable::fromReply. ontTableGivesBackEveryCell checks that the
 * compact table gives rows back unchanged. progressCountsTheOntsOfAListing feeds fixtures to
 * ReplyProgress in pieces of several sizes and checks the ONT count it ends at.
 */
#include "base/Gbk.h"
#include "replies/FspParts.h"
#include "replies/GridColumns.h"
#include "replies/OntRowTable.h"
#include "replies/ReplyParsers.h"
#include "replies/ReplyProgress.h"
#include "support/TestFiles.h"

#include <QTest>

using namespace olt;
using namespace olt::replies;

namespace {

QString fixtureText(const QString &name)
{
    return base::fromGbk(test::readFixture(QStringLiteral("replies/") + name));
}

} // namespace

class TestParsers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // textBetween returns the text after the first start marker, up to the first end marker found
    // after it; a missing start, a missing end, or an end right after the start gives "".
    void textBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << "a[x]b"
                               << "["
                               << "]"
                               << "x";
        QTest::newRow("first start counts") << "[1] [2]"
                                            << "["
                                            << "]"
                                            << "1";
        // The "]" before "[" is skipped because the end marker is searched for only from the start
        // marker on.
        QTest::newRow("end searched after start") << "]a[b]"
                                                  << "["
                                                  << "]"
                                                  << "b";
        QTest::newRow("start missing") << "abc"
                                       << "["
                                       << "]"
                                       << "";
        // The only "]" lies before "[", so no end marker follows the start.
        QTest::newRow("end missing after start") << "a]b[c"
                                                 << "["
                                                 << "]"
                                                 << "";
        QTest::newRow("end directly after start") << "[]x]"
                                                  << "["
                                                  << "]"
                                                  << "";
        // "ONT sn" in the text does not match the marker "ONT SN".
        QTest::newRow("case-sensitive") << "ONT sn: 1\r\n"
                                        << "ONT SN"
                                        << "\r\n"
                                        << "";
        // Markers may span several characters, including CJK ones; the result keeps only what lies
        // between " :" and the CRLF.
        QTest::newRow("multi-character markers") << "ONT号 :12\r\nx"
                                                 << "ONT号 :"
                                                 << "\r\n"
                                                 << "12";
    }
    void textBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, result);
        QCOMPARE(replies::textBetween(text, start, end), result);
    }

    // With two slashes, frameSlot is everything before the last slash and the port is what follows
    // it.
    void splitFsp_data()
    {
        QTest::addColumn<QString>("fsp");
        QTest::addColumn<QString>("frameSlot");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("slot");
        QTest::newRow("one digit") << "0/1/3"
                                   << "0/1"
                                   << "3"
                                   << "0"
                                   << "1";
        QTest::newRow("two digits") << "0/11/12"
                                    << "0/11"
                                    << "12"
                                    << "0"
                                    << "11";
        // With no slash, the whole text is both port and frame, and frameSlot and slot stay empty.
        QTest::newRow("no slash") << "7"
                                  << ""
                                  << "7"
                                  << "7"
                                  << "";
        // With one slash, the part after it is both port and slot, and frameSlot is only the
        // frame.
        QTest::newRow("frame/slot only") << "0/5"
                                         << "0"
                                         << "5"
                                         << "0"
                                         << "5";
    }
    void splitFsp()
    {
        QFETCH(QString, fsp);
        QFETCH(QString, frameSlot);
        QFETCH(QString, port);
        QFETCH(QString, frame);
        QFETCH(QString, slot);
        const FspParts parts = FspParts::split(fsp);
        QCOMPARE(parts.frameSlot, frameSlot);
        QCOMPARE(parts.address.port, port);
        QCOMPARE(parts.address.frame, frame);
        QCOMPARE(parts.address.slot, slot);
    }

    // tableCells splits a line on whitespace, except that a compacted F/S/P such as "0/ 1/3" near
    // the line's start becomes one cell with its inner spaces dropped.
    void tableCells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("one-digit slot")
            << "  0/ 1/3    0  SN1  x" << QStringList{"0/1/3", "0", "SN1", "x"};
        QTest::newRow("two-digit slot and port")
            << "  0/11/12   7  SN2" << QStringList{"0/11/12", "7", "SN2"};
        // "15" is glued to the F/S/P field, yet 127 still comes out as a separate cell.
        QTest::newRow("two-digit port")
            << "  0/ 1/15 127  SN3" << QStringList{"0/1/15", "127", "SN3"};
        // A later repeat of the F/S/P is joined too, not split into "0/" and "1/3".
        QTest::newRow("F/S/P field repeated in the line")
            << "  0/ 1/3  x   0/ 1/3" << QStringList{"0/1/3", "x", "0/1/3"};
        // The start of this line holds no F/S/P, so it is split on whitespace only.
        QTest::newRow("first 8 characters are not F/S/P")
            << "总数 : 3 个 ONT" << QStringList{"总数", ":", "3", "个", "ONT"};
    }
    void tableCells()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        QCOMPARE(replies::tableCells(line), cells);
    }

    void ontList()
    {
        // The fixture's ONT listing holds four ONT rows plus a description section.
        const QList<OntRow> rows = parseOntList(fixtureText("ont_info_port.txt"));
        // The row with control flag 配置中 and the description section are not rows.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).fsp, QStringLiteral("0/1/3"));
        QCOMPARE(rows.at(0).ontId, QStringLiteral("0"));
        QCOMPARE(rows.at(0).serial, QStringLiteral("F6JO2SI8TTKDYDRC"));
        QCOMPARE(rows.at(0).control, QStringLiteral("激活"));
        QCOMPARE(rows.at(0).run, QStringLiteral("离线"));
        QCOMPARE(rows.at(0).config, QStringLiteral("初始"));
        QCOMPARE(rows.at(0).match, QStringLiteral("初始"));
        QCOMPARE(rows.at(0).protect, QStringLiteral("否"));
        // Dashed states stay as printed.
        QCOMPARE(rows.at(1).ontId, QStringLiteral("4"));
        QCOMPARE(rows.at(1).run, QStringLiteral("-"));
        QCOMPARE(rows.at(1).match, QStringLiteral("-"));
        QCOMPARE(rows.at(1).protect, QStringLiteral("是"));
        QCOMPARE(rows.at(2).ontId, QStringLiteral("12"));
        QCOMPARE(rows.at(2).match, QStringLiteral("不匹配"));
    }

    void ontListTwoDigits()
    {
        const QList<OntRow> rows = parseOntList(fixtureText("ont_info_two_digit.txt"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).fsp, QStringLiteral("0/11/0"));
        QCOMPARE(rows.at(1).fsp, QStringLiteral("0/11/12"));
        QCOMPARE(rows.at(1).ontId, QStringLiteral("7"));
        QCOMPARE(rows.at(2).fsp, QStringLiteral("0/1/15"));
        QCOMPARE(rows.at(2).ontId, QStringLiteral("127"));
        QCOMPARE(rows.at(2).serial, QStringLiteral("4B4C565200FFDC9B"));
    }

    void ontListEmpty() { QVERIFY(parseOntList(fixtureText("ont_info_none.txt")).isEmpty()); }

    void ontListExtraPiecesDropped()
    {
        // Eleven pieces: protect takes the eighth, "d", and "e" and "f" are dropped.
        const auto rows =
            parseOntList(QStringLiteral("  0/ 1/3    0  SN  激活  a  b  c  d  e  f\r\n"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).protect, QStringLiteral("d"));
    }

    // Rows are read from views into the reply; each must come out as the
    // general line split gives it, whatever came in the lines before.
    void ontListRowsAsTableCells_data()
    {
        QTest::addColumn<QStringList>("lines");
        // Every line in these cases contains 激活, and each must become exactly one row whose eight
        // fields equal the first eight cells tableCells gives for that line.
        QTest::newRow("states change from row to row")
            << QStringList{"  0/ 1/3    0  SN0  激活  在线  正常  匹配  否",
                           "  0/ 1/3    1  SN1  激活  离线  初始  初始  否",
                           "  0/ 1/4    1  SN1  激活  离线  初始  初始  是"};
        QTest::newRow("two-digit port glued to the compacted field") << QStringList{
            "  0/ 1/1    5  SNa  激活  -  -  -  否", "  0/ 1/15 127  SNb  激活  -  -  -  否"};
        // The first line repeats its F/S/P in place of a serial; the second line follows it and
        // must not inherit anything from it.
        QTest::newRow("field printed again in the line")
            << QStringList{"  0/ 1/3  激活   0/ 1/3  x", "  0/ 1/3    2  SN  激活  a  b  c  d"};
        QTest::newRow("first 8 characters are not F/S/P")
            << QStringList{"激活 0/ 1/3  x", "  a/ b/c  激活 y", "    激活", "激活"};
        // Near misses such as "007", "--", "匹配x", "0" and "12" must come out exactly as printed.
        QTest::newRow("numbers and state words, and near misses")
            << QStringList{"  0/ 1/3    7  SN  激活  不匹配  -  否  是",
                           "  0/ 1/3  007  1000  激活  --  匹配x  0  12"};
        // A line with fewer than eight cells leaves the later fields empty, since c.value() gives
        // "" past the end; a longer line drops its extra cells.
        QTest::newRow("fewer cells than columns, then more")
            << QStringList{"  0/ 1/3  激活", "  0/ 1/3    0  SN  激活  a  b  c  d  e  f"};
    }
    void ontListRowsAsTableCells()
    {
        QFETCH(QStringList, lines);
        // The leading "x" line yields no row, so row i of the result pairs with line i.
        const QString reply = QStringLiteral("x\r\n") + lines.join(QStringLiteral("\r\n"));
        const QList<OntRow> rows = parseOntList(reply);
        QCOMPARE(rows.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList c = replies::tableCells(lines.at(i));
            const OntRow &r = rows.at(i);
            QCOMPARE((QStringList{r.fsp, r.ontId, r.serial, r.control, r.run, r.config, r.match,
                                  r.protect}),
                     (QStringList{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                                  c.value(5), c.value(6), c.value(7)}));
        }
        // The grid's compact table holds the same cells.
        const OntRowTable table = OntRowTable::fromReply(reply);
        // Parsing the same reply through OntRowTable::fromReply must give identical cells row by
        // row.
        QCOMPARE(table.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(cells(table.at(i)), cells(rows.at(i)));
    }

    // The compact table gives back every cell as the rows had it, whatever
    // repeats where, and lists each column's texts once.
    void ontTableGivesBackEveryCell()
    {
        // Rows 0 and 3 share serial and F/S/P; row 3 moves state words into other columns and puts
        // an F/S/P into protect; row 2 has empty cells. Equal texts in different columns must
        // never be confused.
        const QList<OntRow> rows{
            {"0/1/3", "0", "48575443A1B2C300", "激活", "在线", "正常", "匹配", "否"},
            {"0/1/3", "1", "序列号Ä1", "激活", "离线", "初始", "初始", "否"},
            {"0/1/4", "1", "", "激活", "", "", "", "是"},
            {"0/1/3", "0", "48575443A1B2C300", "在线", "激活", "否", "是", "0/1/3"}};
        const OntRowTable table(rows);
        QCOMPARE(table.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (int c = 0; c < OntRowTable::kColumns; ++c)
                QCOMPARE(table.cell(r, c), cell(rows.at(r), c));
        // A row index or column index past the end gives an empty QString.
        QCOMPARE(table.cell(rows.size(), 0), QString());
        QCOMPARE(table.cell(0, OntRowTable::kColumns), QString());
        // distinctCells lists each text of a column once, in order of first appearance; column 3
        // picks up "在线" only from row 3.
        QCOMPARE(table.distinctCells(0), (QStringList{"0/1/3", "0/1/4"}));
        QCOMPARE(table.distinctCells(3), (QStringList{"激活", "在线"}));
        // toList() rebuilds rows whose cells equal those of the input.
        QCOMPARE(cellRows(table.toList()), cellRows(rows));
    }

    void bigListAtOnce()
    {
        // Builds 32768 lines in one reply, with slot i/2048%22 padded to 2, port i/128%16 and ONT
        // id i%128 padded to 3; for i = 32767 that gives slot 15, port 15, id 127 and serial
        // SN32767.
        QString reply = QStringLiteral("display ont info 0 all\r\n");
        for (int i = 0; i < 32768; ++i)
            reply += QStringLiteral("  0/%1/%2 %3  SN%4  激活  在线  正常  匹配  否\r\n")
                         .arg(i / 2048 % 22, 2)
                         .arg(i / 128 % 16)
                         .arg(i % 128, 3)
                         .arg(i);
        const QList<OntRow> rows = parseOntList(reply);
        QCOMPARE(rows.size(), 32768);
        // The last serial confirms that the lines were read in order and none was dropped.
        QCOMPARE(rows.last().serial, QStringLiteral("SN32767"));
    }

    void ontVersions()
    {
        const QList<OntVersionRow> rows = parseOntVersions(fixtureText("ont_version.txt"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).fsp, QStringLiteral("0/1/3"));
        QCOMPARE(rows.at(0).ontId, QStringLiteral("7"));
        QCOMPARE(rows.at(0).vendorId, QStringLiteral("KLVR"));
        QCOMPARE(rows.at(0).ontType, QStringLiteral("EG8145X6"));
        QCOMPARE(rows.at(0).softwareVersion, QStringLiteral("V5R020C00S080"));
        QCOMPARE(rows.at(0).ouiVersion, QStringLiteral("1.3.0.0"));
        // The second version row comes from a two-digit slot and port.
        QCOMPARE(rows.at(1).fsp, QStringLiteral("0/11/12"));
        QCOMPARE(rows.at(1).ontId, QStringLiteral("12"));
    }

    void autoFound()
    {
        const QList<AutoFoundRow> rows = parseAutoFound(fixtureText("autofind.txt"));
        QCOMPARE(rows.size(), 2);
        const AutoFoundRow &a = rows.at(0);
        QCOMPARE(a.number, QStringLiteral("1"));
        QCOMPARE(a.fsp, QStringLiteral("0/1/0"));
        // snOrMac returns the serial here, with its readable form in parentheses kept.
        QCOMPARE(a.snOrMac(), QStringLiteral("4B4C565211E70E9A(KLVR-11E70E9A)"));
        QCOMPARE(a.password, QStringLiteral("0x00000000000000000000"));
        QCOMPARE(a.loid, QString());
        QCOMPARE(a.checkCode, QString());
        QCOMPARE(a.vendorId, QStringLiteral("KLVR"));
        QCOMPARE(a.version, QStringLiteral("1234A.D"));
        QCOMPARE(a.softwareVersion, QStringLiteral("V3R015C10S150"));
        QCOMPARE(a.equipmentId, QStringLiteral("EG8145X6-10"));
        // The empty MAC ("-") sits before the time: the time must survive it.
        QCOMPARE(a.autoFindTime, QStringLiteral("2016-01-01120000+0800"));
        const AutoFoundRow &b = rows.at(1);
        QCOMPARE(b.number, QStringLiteral("2"));
        QCOMPARE(b.fsp, QStringLiteral("0/11/12"));
        QCOMPARE(b.equipmentId, QStringLiteral("245H")); // empty device ID: the model
        // SN and MAC stay apart; the grid's column shows the SN.
        QCOMPARE(b.serial, QStringLiteral("4B4C5652DE135E2D(KLVR-DE135E2D)"));
        QCOMPARE(b.mac, QStringLiteral("1234-ABCD-1234"));
        // Row b has both an SN and a MAC; snOrMac prefers the serial.
        QCOMPARE(b.snOrMac(), b.serial);
        QCOMPARE(b.autoFindTime, QStringLiteral("2016-01-02080910+0800"));
    }

    void autoFoundMacWhenNoSerial()
    {
        const QList<AutoFoundRow> rows = parseAutoFound(fixtureText("autofind_epon.txt"));
        QCOMPARE(rows.size(), 1);
        // The EPON fixture has no serial, so snOrMac falls back to the MAC.
        QCOMPARE(rows.at(0).snOrMac(), QStringLiteral("00E0-FC12-3456"));
        QCOMPARE(rows.at(0).serial, QString());
        QCOMPARE(rows.at(0).autoFindTime, QStringLiteral("2016-03-04050607+0800"));
    }

    void autoFoundNone() { QVERIFY(parseAutoFound(fixtureText("autofind_none.txt")).isEmpty()); }

    // Technology 1 reads the "ONT SN" line and 0 reads the "ONT MAC" line; spaces and the last
    // parenthesised part are removed, so "4B4C5652 11E7 (KLVR-11E7)" gives "4B4C565211E7".
    void firstIdentity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("technology");
        QTest::addColumn<QString>("identity");
        QTest::newRow("SN with readable form") << "ONT SN  : 4B4C5652 11E7 (KLVR-11E7)\r\n"
                                               << 1 << "4B4C565211E7";
        QTest::newRow("MAC") << "ONT MAC : 00E0-FC12-3456\r\n" << 0 << "00E0-FC12-3456";
        // Only the last parenthesis is removed: "A(B)(C)" gives "A(B)".
        QTest::newRow("last parenthesis") << "ONT SN : A(B)(C)\r\n" << 1 << "A(B)";
        // Technology 1 finds no SN label in a MAC line and returns "".
        QTest::newRow("label missing") << "ONT MAC : X\r\n" << 1 << "";
    }
    void firstIdentity()
    {
        QFETCH(QString, text);
        QFETCH(int, technology);
        QFETCH(QString, identity);
        QCOMPARE(firstAutoFoundIdentity(text, technology), identity);
    }

    void boards()
    {
        // Each board row carries its slot as an int and as text; normal is true for 正常 and 主用_正常
        // and false for 备用_故障 and for row 3.
        const QList<BoardRow> rows = parseBoards(fixtureText("board_0.txt"));
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.at(0).slot, 0);
        QCOMPARE(rows.at(0).slotText, QStringLiteral("0"));
        QCOMPARE(rows.at(0).name, QStringLiteral("H807GPBH"));
        QCOMPARE(rows.at(0).state, QStringLiteral("正常"));
        QVERIFY(rows.at(0).normal);
        QCOMPARE(rows.at(2).name, QStringLiteral("H801MCUD1"));
        QCOMPARE(rows.at(2).state, QStringLiteral("主用_正常"));
        QVERIFY(rows.at(2).normal);
        QCOMPARE(rows.at(3).slot, 4);
        QVERIFY(!rows.at(3).normal);
        QCOMPARE(rows.at(4).name, QStringLiteral("H80"));
        // A two-digit slot, 10, must be read both as int and as text.
        QCOMPARE(rows.at(5).slot, 10);
        QCOMPARE(rows.at(5).slotText, QStringLiteral("10"));
        QCOMPARE(rows.at(5).state, QStringLiteral("备用_故障"));
        QVERIFY(!rows.at(5).normal);
    }

    void boardsNone() { QVERIFY(parseBoards(fixtureText("board_0_empty.txt")).isEmpty()); }

    // While a listing arrives, the count of ONTs so far ends at what the
    // parser finds in the whole reply, however the reply is cut.
    void progressCountsTheOntsOfAListing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("onts");
        QTest::newRow("ONT list, two tables per ONT") << "ont_info_port.txt" << 4;
        QTest::newRow("ONT list of a frame") << "ont_info_frame.txt" << 1;
        QTest::newRow("auto-found, one block per ONT") << "autofind.txt" << 2;
        QTest::newRow("versions") << "ont_version.txt" << 2;
        QTest::newRow("optical power of a port") << "optical_port_zh.txt" << 4;
        QTest::newRow("boards: no ONT") << "board_0.txt" << 0;
    }
    void progressCountsTheOntsOfAListing()
    {
        QFETCH(QString, fixture);
        QFETCH(int, onts);
        const QString text = fixtureText(fixture);
        // Pieces of 1, 5 and 64 characters, then the whole text at once; mid() clips the last
        // piece to what remains.
        for (int piece : {1, 5, 64, int(text.size())}) {
            ReplyProgress progress;
            int last = 0;
            for (qsizetype at = 0; at < text.size(); at += piece) {
                progress.add(QStringView(text).mid(at, piece));
                // The count must never go down as more text arrives.
                QVERIFY(progress.onts() >= last);
                last = progress.onts();
            }
            // The last line may end without a line break.
            progress.add(u"\r\n");
            // For ont_info_port.txt the count is 4, while parseOntList returns 3 rows for the same
            // fixture, so the 配置中 ONT is counted here.
            QCOMPARE(progress.onts(), onts);
            // clear() brings the count back to 0.
            progress.clear();
            QCOMPARE(progress.onts(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestParsers)
#include "tst_parsers.moc"

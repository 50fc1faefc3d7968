/*
 * Runs oltctl parse with a list kind (ont-list, autofind, ont-version, optical or board) over
 * saved device replies. It checks the CSV on standard output. For the long listing, the expected
 * CSV is built by the program's own parser and toCsv, so the tool must match them byte for byte. A
 * reply is fed both from a GBK file and as UTF-8 with LF endings on standard input, and both must
 * give the same output. Other slots cover cells that look like spreadsheet formulas, a large
 * generated listing, usage and decoding errors, and arbitrary bytes.
 */
#include "OltctlRun.h"
#include "base/Gbk.h"
#include "replies/CsvExport.h"
#include "replies/GridColumns.h"
#include "replies/ReplyParsers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olt;

namespace {

using Run = test::OltctlRun;

// Every call is prefixed with the "parse" subcommand, so the arguments start with the list kind.
Run oltctl(const QStringList &args, const QByteArray &input = {})
{
    return test::runOltctl(QStringList{"parse"} + args, input);
}

// Reply fixtures sit under replies/ inside the build-time fixtures directory.
QString fixturePath(const QString &name)
{
    return QDir(QStringLiteral(OLT_FIXTURES_DIR)).filePath(QStringLiteral("replies/") + name);
}

} // namespace

class TestOltctlParse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lists_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("ont-list")
            << "ont-list"
            << "ont_info_two_digit.txt"
            << QStringList{"框/槽/端口,ONT编号,序列号,控制标志,运行标志,配置状态,匹配状态,保护侧",
                           "0/11/0,0,4B4C565211E70E9A,激活,在线,正常,匹配,否",
                           "0/11/12,7,4B4C5652DE135E2D,激活,在线,正常,匹配,否",
                           "0/1/15,127,4B4C565200FFDC9B,激活,离线,初始,初始,否"};
        // The autofind header keeps a trailing blank inside its "框/槽/端口 " field exactly as
        // expected.
        QTest::newRow("autofind") << "autofind"
                                  << "autofind_epon.txt"
                                  << QStringList{"序列号,框/槽/端口 ,ONT "
                                                 "SN/"
                                                 "MAC,密码,逻辑标识,校验码,生产厂商ID,ONT版本,"
                                                 "ONT软件版本,ONT设备ID,ONT自动发现时间",
                                                 "1,0/2/"
                                                 "1,00E0-FC12-3456,0x00000000000000000000,,,KLVR,"
                                                 "1234A.D,V3R015C10S150,,2016-03-04050607+0800"};
        QTest::newRow("ont-version")
            << "ont-version"
            << "ont_version.txt"
            << QStringList{"框/槽/端口,ONT编号,生产厂商ID,ONT类型,软件版本,OUI版本",
                           "0/1/3,7,KLVR,EG8145X6,V5R020C00S080,1.3.0.0",
                           "0/11/12,12,KLVR,245H,V3R015C10S150,1.0.0.0"};
        // An ONT with no optical reading keeps its position fields, leaves every reading cell
        // empty, and has status 无读数.
        QTest::newRow("optical") << "optical"
                                 << "optical_port_zh.txt"
                                 << QStringList{
                                        "框/槽/端口,ONT编号,ONT接收光功率(dBm),"
                                        "ONT发送光功率(dBm),OLT接收光功率(dBm),温度(C),"
                                        "电压(V),偏置电流(mA),距离(m),状态",
                                        "0/11/12,0,-18.42,2.51,-20.13,41,3.240,12,1875,正常",
                                        "0/11/12,7,-27.65,2.08,-29.40,38,3.220,9,9012,过低",
                                        "0/11/12,12,,,,,,,,无读数",
                                        "0/11/12,127,-7.31,3.95,-8.02,55,3.300,19,153,过高"};
        QTest::newRow("board") << "board"
                               << "board_0.txt"
                               << QStringList{
                                      "槽位,单板名称,状态,是否正常", "0,H807GPBH,正常,是",
                                      "1,H805GPFD,正常,是",          "2,H801MCUD1,主用_正常,是",
                                      "4,H801MPWE,故障,否",          "5,H80,正常,是",
                                      "10,H801X2CS,备用_故障,否"};
    }
    void lists()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        // Rows are joined with CRLF and the output also ends with CRLF, so a missing final line
        // end fails the comparison.
        const QString expected = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

        Run fromFile = oltctl({kind, fixturePath(file)});
        QCOMPARE(fromFile.err, QString());
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromFile.out, expected);

        // The same reply saved as UTF-8 with LF line ends, on standard input.
        QString text = base::fromGbk(test::readFixture(QStringLiteral("replies/") + file));
        // Converting to LF checks that the parser does not depend on CRLF line endings.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Run fromStdin = oltctl({kind, "-", "--utf8"}, text.toUtf8());
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.out, expected);
    }

    // Texts an ONT reports of itself are written so that a spreadsheet takes
    // them as text; the optical readings stay numbers.
    void formulaLikeCellsAreText()
    {
        const QString reply =
            QStringLiteral("display ont version 0 all\n"
                           "  ------------------------------------------------------------------\n"
                           "  框/槽/端口 ONT编号 生产厂商ID ONT类型  软件版本   OUI版本\n"
                           "  ------------------------------------------------------------------\n"
                           "  0/ 1/3    7       KLVR       =1+2     @SUM(1,2)  -2+3\n"
                           "  0/11/12  12       KLVR       245H     -25.31     +1.0\n"
                           "  ------------------------------------------------------------------\n"
                           "\nMA5680T(config)#");
        const Run run = oltctl({"ont-version", "-", "--utf8"}, reply.toUtf8());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Texts beginning with =, @, - or + get a leading apostrophe, unless they are numbers such
        // as -25.31 or +1.0. "@SUM(1,2)" is also quoted because of its comma. The position "0/
        // 1/3" comes out as "0/1/3".
        QCOMPARE(run.out,
                 QStringLiteral("框/槽/端口,ONT编号,生产厂商ID,ONT类型,软件版本,OUI版本\r\n"
                                "0/1/3,7,KLVR,'=1+2,\"'@SUM(1,2)\",'-2+3\r\n"
                                "0/11/12,12,KLVR,245H,-25.31,+1.0\r\n"));
    }

    // A saved listing far longer than the tool reads at a time: every row
    // comes out once, in order, as the parser in the program reads them.
    void longListing_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("lfOnly");
        QTest::newRow("GBK, CR LF") << false << false;
        QTest::newRow("GBK, LF") << false << true;
        QTest::newRow("UTF-8, LF") << true << true;
    }
    void longListing()
    {
        QFETCH(bool, utf8);
        QFETCH(bool, lfOnly);
        QString text = QStringLiteral("display ont info 0 all\r\n");
        // 20000 generated rows. Slot is 1 + i/2048, port is i/128 % 16, ONT id is i % 128, and the
        // serial ends in i as 12 zero-padded hex digits. For example, i = 2049 gives "0/ 2/0" and
        // ONT id 1.
        for (int i = 0; i < 20000; ++i) {
            text += QStringLiteral("  0/%1/%2  %3  4B4C%4  %5  在线  正常  匹配  否\r\n")
                        .arg(1 + i / 2048, 2)
                        .arg(i / 128 % 16)
                        .arg(i % 128, 3)
                        .arg(i, 12, 16, QLatin1Char('0'))
                        .arg(i % 1000 == 7 ? QStringLiteral("激活,\"x\"") : QStringLiteral("激活"));
            // A dashed separator follows each 128 rows, as it would in a real listing.
            if (i % 128 == 127)
                text += QStringLiteral("  ------------------------\r\n");
        }
        text += QStringLiteral("\r\nMA5680T(config)#");
        const QList<QStringList> rows =
            QList<QStringList>{replies::headers(replies::ontListColumns())} +
            replies::cellRows(replies::parseOntList(text));
        // 20001 is the header plus 20000 data rows, so the separators must yield no rows.
        QCOMPARE(rows.size(), 20001);
        const QString expected =
            QString::fromUtf8(replies::toCsv(rows, replies::CsvEncoding::Utf8));

        QString saved = text;
        if (lfOnly)
            saved.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QByteArray bytes = utf8 ? saved.toUtf8() : base::toGbk(saved);
        // The input must exceed 3 × 256 × 1024 = 786432 bytes.
        QVERIFY(bytes.size() > 3 * 256 * 1024);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        QStringList args{QStringLiteral("ont-list"), path};
        if (utf8)
            args << QStringLiteral("--utf8");
        const Run fromFile = oltctl(args);
        QCOMPARE(fromFile.err, QString());
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromFile.out, expected);
        // The same arguments are reused with "-" so that the bytes come from standard input.
        args[1] = QStringLiteral("-");
        const Run fromStdin = oltctl(args, bytes);
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.out, expected);
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Read and decode failures exit with 1 and usage errors with 2. Every case leaves standard
        // output empty.
        QTest::newRow("missing file")
            << QStringList{"board", "/nonexistent/reply.txt"} << QByteArray() << 1 << "cannot read";
        QTest::newRow("unknown list")
            << QStringList{"ports", "-"} << QByteArray() << 2 << "unknown list";
        // An empty list passes "parse" alone, which must print usage.
        QTest::newRow("no list") << QStringList{} << QByteArray() << 2 << "usage";
        QTest::newRow("unknown option")
            << QStringList{"board", "--gbk"} << QByteArray() << 2 << "unknown option";
        QTest::newRow("not UTF-8") << QStringList{"board", "--utf8"}
                                   << QByteArray("0  H1 \xff\xfe\r\n") << 1 << "not valid UTF-8";
        QTest::newRow("not GBK") << QStringList{"board"} << QByteArray("0  H1 \x81\r\n") << 1
                                 << "not valid GBK";
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run r = oltctl(args, input);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void binaryInputDoesNotCrash()
    {
        QByteArray junk;
        // Each byte is i × 37 % 128, so all are below 128 and form valid UTF-8 (ASCII). The run
        // must therefore succeed and print at least the header.
        for (int i = 0; i < 4096; ++i)
            junk.append(char(i * 37 % 128));
        const Run r = oltctl({"ont-list", "--utf8"}, junk);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("框/槽/端口,")));
    }
};

QTEST_GUILESS_MAIN(TestOltctlParse)
#include "tst_oltctlparse.moc"

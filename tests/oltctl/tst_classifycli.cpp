/*
 * Runs the oltctl classify command as a child process over saved device replies and a built
 * session. It checks the CSV printed on standard output: a fixed header, then one row per command
 * line giving the line, its outcome (accepted, refused, unknown-command or unanswered) and the
 * reason, all with CRLF endings. Input is read as GBK unless --utf8 is given, from a file
 * argument, or from standard input when there is no file or the file is "-". Usage errors exit
 * with 2 and an unreadable file exits with 1; both leave standard output empty and put a message
 * on standard error.
 */
#include "OltctlRun.h"
#include "base/Gbk.h"
#include "support/TestFiles.h"

#include <QTest>

using olt::test::runOltctl;

namespace {

// OLT_FIXTURES_DIR is a string literal defined at build time, which lets it be joined to
// "/verdicts/" by adjacent-literal concatenation.
QString fixturePath(const QString &name)
{
    return QStringLiteral(OLT_FIXTURES_DIR "/verdicts/") + name;
}

// Every expected CSV begins with this header, which uses CRLF like the data rows.
const QString kHeader = QStringLiteral("line,outcome,reason\r\n");

// A Chinese-mode session: a refusal, an unknown command, a question left open.
const QString kSession = QStringLiteral(
    "MA5680T(config)#interface gpon 0/1\r\n\r\n"
    "MA5680T(config-if-gpon-0/1)#ont add 0 sn-auth 4B4C5652A1B2C3D4 omci ont-lineprofile-id 1 "
    "ont-srvprofile-id 1\r\n"
    "  失败: 序列码已经存在\r\n\r\n"
    "MA5680T(config-if-gpon-0/1)#ont delet 0 7\r\n"
    "                                ^\r\n"
    "  % Unknown command, the error locates at '^'\r\n\r\n"
    "MA5680T(config-if-gpon-0/1)#quit\r\n\r\n"
    "MA5680T(config)#board reset 0/2\r\n"
    "  确定要复位该单板吗? (y/n)[n]:");

// Prompts are stripped and each command becomes the line field. The reason for a refusal is the
// text after "失败: ". The unknown-command reason is wrapped in quotes because it contains commas.
// The final question with no answer makes the reset line unanswered.
const QString kSessionCsv =
    kHeader +
    QStringLiteral(
        "interface gpon 0/1,accepted,\r\n"
        "ont add 0 sn-auth 4B4C5652A1B2C3D4 omci ont-lineprofile-id 1 ont-srvprofile-id 1,refused,"
        "序列码已经存在\r\n"
        "ont delet 0 7,unknown-command,\"% Unknown command, the error locates at '^'\"\r\n"
        "quit,accepted,\r\n"
        "board reset 0/2,unanswered,\r\n");

} // namespace

class TestClassifyCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classifiesTheReferenceReplies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("csv");

        // The line field is empty here. The reason is taken from the reply even though no command
        // line is known.
        QTest::newRow("duplicate serial")
            << QStringLiteral("ont_add_dup_sn_1.txt")
            << kHeader + QStringLiteral(",refused,SN already exists\r\n");
        // Quotes inside the command are doubled and the whole field is quoted, following CSV
        // rules.
        QTest::newRow("missing line profile")
            << QStringLiteral("ont_add_fail_lineprofile_1.txt")
            << kHeader + QStringLiteral("\"ont add 1 sn-auth \"\"5A544547C9E3311B\"\" omci "
                                        "ont-lineprofile-id 99 ont-srvprofile-id 1\",refused,"
                                        "The ont-lineprofile does not exist\r\n");
        QTest::newRow("success without echo")
            << QStringLiteral("ont_add_success_1.txt")
            << kHeader + QStringLiteral(",accepted,success: 1; ONTID :2\r\n");
        QTest::newRow("success with echo")
            << QStringLiteral("ont_add_success_2.txt")
            << kHeader +
                   QStringLiteral("\"ont add 1 sn-auth \"\"5555554555555555\"\" omci "
                                  "ont-lineprofile-id 11 ont-srvprofile-name IPTVM12 desc "
                                  "\"\"1_1_0_0_0_1_1\"\"\",accepted,success: 1; ONTID :2\r\n");
    }

    void classifiesTheReferenceReplies()
    {
        QFETCH(QString, file);
        QFETCH(QString, csv);
        const auto run = runOltctl({QStringLiteral("classify"), fixturePath(file)});
        // Standard error is compared first, so a tool failure shows its own message before the
        // exit code is checked.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, csv);
    }

    void readsGbkFromStandardInputByDefault()
    {
        // The round trip shows that kSession survives GBK encoding, so any later mismatch comes
        // from the tool and not from the encoding.
        const QByteArray bytes = olt::base::toGbk(kSession);
        QCOMPARE(olt::base::fromGbk(bytes), kSession);
        const auto run = runOltctl({QStringLiteral("classify")}, bytes);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, kSessionCsv);
    }

    void readsUtf8WhenTold()
    {
        // "-" names standard input explicitly and --utf8 switches decoding. The same session must
        // then give the same CSV as the GBK run.
        const auto run =
            runOltctl({QStringLiteral("classify"), QStringLiteral("-"), QStringLiteral("--utf8")},
                      kSession.toUtf8());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, kSessionCsv);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // An unknown option or a second file is a usage error (2). A file that cannot be opened is
        // a runtime failure (1).
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("classify"), QStringLiteral("--x")} << 2;
        QTest::newRow("two files")
            << QStringList{QStringLiteral("classify"), QStringLiteral("a"), QStringLiteral("b")}
            << 2;
        QTest::newRow("missing file")
            << QStringList{QStringLiteral("classify"), QStringLiteral("/nonexistent/x.txt")} << 1;
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const auto run = runOltctl(args);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        // Every refusal explains itself on standard error while standard output stays empty.
        QVERIFY(!run.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClassifyCli)
#include "tst_classifycli.moc"

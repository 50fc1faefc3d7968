/*
 * Tests ReplyClassifier, which is built from the lines of a script as ScriptShape::of splits them,
 * then fed the OLT's reply in chunks of any size. Once the reply ends, or finish is called with an
 * ending outcome, it gives a verdict per script line, an overall verdict and reason, captured
 * result lines, and a held excerpt of each line's reply. A classifier made without a script takes
 * a captured reply whole. The last test checks two more fields of ScriptShape: whether a script
 * writes, and what it writes on.
 */
#include "support/TestFiles.h"
#include "verdicts/OutcomeTable.h"
#include "verdicts/ReplyClassifier.h"
#include "verdicts/ScriptShape.h"

#include <QTest>

using namespace olt::verdicts;

// Outcome needs this registration to serve as a QTest data column and in QFETCH.
Q_DECLARE_METATYPE(olt::verdicts::Outcome)

namespace {

const QString kIf = QStringLiteral("MA5680T(config-if-gpon-0/1)#");
const QString kConfig = QStringLiteral("MA5680T(config)#");
const QString kAdd = QStringLiteral("ont add 0 sn-auth 4B4C5652A1B2C3D4 omci ont-lineprofile-id 1 "
                                    "ont-srvprofile-id 1 desc 2026-01-05");
// The script has three lines (enter, add and quit), so every registration row expects three
// per-line outcomes.
const QString kRegistration =
    QStringLiteral("interface gpon 0/1\r\n") + kAdd + QStringLiteral("\r\nquit\r\n");

// The reply to the registration script, the OLT saying `middle` to "ont add".
QString registrationReply(const QString &middle)
{
    // Shaped as the OLT answers: each echoed line is followed by a blank line and the next prompt,
    // and the interface prompt runs straight into the echo of the add command; kConfig closes it.
    return QStringLiteral("interface gpon 0/1\r\n\r\n") + kIf + kAdd + QStringLiteral("\r\n") +
           middle + QStringLiteral("\r\n\r\n") + kIf + QStringLiteral("quit\r\n\r\n") + kConfig;
}

// The classifier receives both the split lines and which of them are commands rather than answers.
ReplyClassifier forScript(const QString &script)
{
    const ScriptShape shape = ScriptShape::of(script);
    return ReplyClassifier(shape.lines, shape.isCommand);
}

QList<Outcome> outcomes(const ReplyClassifier &c)
{
    QList<Outcome> out;
    for (const LineVerdict &v : c.lines())
        out.append(v.outcome);
    return out;
}

} // namespace

class TestClassifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classifiesEachCommandLine_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Outcome>("verdict");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<Outcome>>("perLine");

        const QList<Outcome> threeOk{Outcome::Accepted, Outcome::Accepted, Outcome::Accepted};
        // Only the middle line, ont add, is refused; the interface and quit lines around it are
        // still accepted.
        const QList<Outcome> addRefused{Outcome::Accepted, Outcome::Refused, Outcome::Accepted};

        // The result captured is the ONT number part of the reply, not the whole line.
        QTest::newRow("zh registration accepted with its ONT number")
            << kRegistration
            << registrationReply(
                   QStringLiteral("  可以增加的ONT数量: 1, 成功: 1\r\n  端口号 :0, ONT号 :2"))
            << Outcome::Accepted << QString() << QStringLiteral("ONT号 :2") << threeOk;
        QTest::newRow("en registration accepted with its ONT number")
            << kRegistration
            << registrationReply(
                   QStringLiteral("  Number of ONTs that can be added: 1, success: 1\r\n"
                                  "  PortID :0, ONTID :2"))
            << Outcome::Accepted << QString() << QStringLiteral("ONTID :2") << threeOk;
        QTest::newRow("zh duplicate serial refused in the middle of the script")
            << kRegistration << registrationReply(QStringLiteral("  失败: 序列码已经存在"))
            << Outcome::Refused << QStringLiteral("序列码已经存在") << QString() << addRefused;
        QTest::newRow("en duplicate serial refused in the middle of the script")
            << kRegistration << registrationReply(QStringLiteral("  Failure: SN already exists"))
            << Outcome::Refused << QStringLiteral("SN already exists") << QString() << addRefused;
        // Zero successes is a refusal whose reason is the whole count line.
        QTest::newRow("a count of zero added is a refusal")
            << kRegistration << registrationReply(QStringLiteral("  可以增加的ONT数量: 1, 成功: 0"))
            << Outcome::Refused << QStringLiteral("可以增加的ONT数量: 1, 成功: 0") << QString()
            << addRefused;
        QTest::newRow("unknown command")
            << QStringLiteral("vlan 300 smartt\r\n")
            << QStringLiteral("vlan 300 smartt\r\n            ^\r\n"
                              "  % Unknown command, the error locates at '^'\r\n\r\n") +
                   kConfig
            << Outcome::UnknownCommand
            << QStringLiteral("% Unknown command, the error locates at '^'") << QString()
            << QList<Outcome>{Outcome::UnknownCommand};
        // A parameter error is classed as UnknownCommand too.
        QTest::newRow("zh parameter error")
            << QStringLiteral("vlan 99999 smart\r\n")
            << QStringLiteral("vlan 99999 smart\r\n        ^\r\n"
                              "  % 参数错误，错误定位于'^'\r\n\r\n") +
                   kConfig
            << Outcome::UnknownCommand << QStringLiteral("% 参数错误，错误定位于'^'") << QString()
            << QList<Outcome>{Outcome::UnknownCommand};
        QTest::newRow("question answered by the script")
            << QStringLiteral("board reset 0/2\r\ny\r\n")
            << QStringLiteral("board reset 0/2\r\n  确定要复位该单板吗? (y/n)[n]:y\r\n\r\n") +
                   kConfig
            << Outcome::Accepted << QString() << QString() << QList<Outcome>{Outcome::Accepted};
        // Without the y line, the reply stops at the question with no prompt after it; it still
        // counts as complete, with the outcome Unanswered.
        QTest::newRow("question left unanswered")
            << QStringLiteral("board reset 0/2\r\n")
            << QStringLiteral("board reset 0/2\r\n  Are you sure to reset the board? (y/n)[n]:")
            << Outcome::Unanswered << QString() << QString() << QList<Outcome>{Outcome::Unanswered};
        // The blank line answers the parameter prompt and y follows, so three script lines give a
        // single verdict for the one command.
        QTest::newRow("parameter prompt answered by a blank line, then a refusal")
            << QStringLiteral("undo service-port port 0/1/0 ont 9\r\n\r\ny\r\n")
            << QStringLiteral("undo service-port port 0/1/0 ont 9\r\n{ <cr>|gemport<K> }:\r\n\r\n"
                              "  Command:\r\n          undo service-port port 0/1/0 ont 9\r\n"
                              "  失败: 没有可操作的业务虚端口\r\n\r\n") +
                   kConfig
            << Outcome::Refused << QStringLiteral("没有可操作的业务虚端口") << QString()
            << QList<Outcome>{Outcome::Refused};
        // A refusal before the echo of this script's line belongs to an earlier reply and is
        // ignored.
        QTest::newRow("an earlier reply's refusal before the echo is not this script's")
            << QStringLiteral("vlan 300 smart\r\n")
            << QStringLiteral("  Failure: The VLAN already exists\r\n\r\n") + kConfig +
                   QStringLiteral("vlan 300 smart\r\n\r\n") + kConfig
            << Outcome::Accepted << QString() << QString() << QList<Outcome>{Outcome::Accepted};
    }

    void classifiesEachCommandLine()
    {
        QFETCH(QString, script);
        QFETCH(QString, reply);
        QFETCH(Outcome, verdict);
        QFETCH(QString, reason);
        QFETCH(QString, result);
        QFETCH(QList<Outcome>, perLine);

        // Whole, then cut in two at every position, then one character at a time:
        // a line, an echo or a prompt cut across chunks decides the same.
        QList<QStringList> feeds{{reply}};
        // A reply of n characters gives one whole feed, n - 1 two-piece feeds and one feed of
        // single characters; 10 characters make 11 feeds.
        for (qsizetype at = 1; at < reply.size(); ++at)
            feeds.append({reply.first(at), reply.sliced(at)});
        QStringList single;
        for (QChar c : reply)
            single.append(QString(c));
        feeds.append(single);

        for (const QStringList &chunks : feeds) {
            ReplyClassifier c = forScript(script);
            for (const QString &chunk : chunks)
                QCOMPARE(c.feed(chunk), QString());
            // The reply ends with its prompt, so the classifier completes without finish being
            // called; the chunks joined by bars show which cut failed.
            QVERIFY2(c.complete(), qPrintable(chunks.join(u'|')));
            QCOMPARE(c.verdict(), verdict);
            QCOMPARE(c.reason(), reason);
            QCOMPARE(outcomes(c), perLine);
            // Every row carries the echo of its command, so the reply is split per line.
            QVERIFY(c.splitPerLine());
            if (!result.isEmpty())
                QVERIFY2(c.results().contains(result), qPrintable(c.results().join(u',')));
        }
    }

    void theNextReplyIsHandedBack()
    {
        ReplyClassifier c = forScript(QStringLiteral("vlan 300 smart\r\n"));
        const QString next = kConfig + QStringLiteral("display vlan all\r\n  Failure: x\r\n");
        // Everything from the prompt that closes this reply onward is handed back. That includes
        // the next command's refusal, which leaves this verdict Accepted.
        QCOMPARE(c.feed(QStringLiteral("vlan 300 smart\r\n\r\n") + next), next);
        QVERIFY(c.complete());
        QCOMPARE(c.verdict(), Outcome::Accepted);
    }

    void anUnfinishedReplyTakesTheEndingsOutcome_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Outcome>("ending");
        QTest::addColumn<QList<Outcome>>("perLine");

        // After silence following the first prompt, even the first line, whose prompt did return,
        // is expected to take the ending outcome. In the next row, the echo of the add command
        // settles the first line as Accepted.
        QTest::newRow("silence after the first line")
            << QStringLiteral("interface gpon 0/1\r\n\r\n") + kIf << Outcome::NoAnswer
            << QList<Outcome>{Outcome::NoAnswer, Outcome::NoAnswer, Outcome::NoAnswer};
        QTest::newRow("link lost in the middle of the ONT's reply")
            << QStringLiteral("interface gpon 0/1\r\n\r\n") + kIf + kAdd +
                   QStringLiteral("\r\n  Number of ONTs th")
            << Outcome::LinkLost
            << QList<Outcome>{Outcome::Accepted, Outcome::LinkLost, Outcome::LinkLost};
        // A refusal already seen stays Refused, only the undecided quit line takes LinkLost, and
        // the overall verdict is still the ending.
        QTest::newRow("a refusal stays a refusal when the link goes")
            << QStringLiteral("interface gpon 0/1\r\n\r\n") + kIf + kAdd +
                   QStringLiteral("\r\n  Failure: SN already exists\r\n")
            << Outcome::LinkLost
            << QList<Outcome>{Outcome::Accepted, Outcome::Refused, Outcome::LinkLost};
    }

    void anUnfinishedReplyTakesTheEndingsOutcome()
    {
        QFETCH(QString, reply);
        QFETCH(Outcome, ending);
        QFETCH(QList<Outcome>, perLine);

        ReplyClassifier c = forScript(kRegistration);
        c.feed(reply);
        QVERIFY(!c.complete());
        // Before finish the verdict is not yet the ending, so it is finish that sets it.
        QVERIFY(c.verdict() != ending);
        c.finish(ending);
        QVERIFY(c.complete());
        QCOMPARE(outcomes(c), perLine);
        QCOMPARE(c.verdict(), ending);
    }

    // With no echo to split on, the reply gives one verdict for the whole script, named by its add
    // line. The refusal in the text outweighs the NoAnswer ending.
    void aReplyWithoutEchoIsTakenWhole()
    {
        ReplyClassifier c = forScript(kRegistration);
        c.feed(QStringLiteral("  Failure: SN already exists\r\n"));
        c.finish(Outcome::NoAnswer);
        QVERIFY(!c.splitPerLine());
        QCOMPARE(c.verdict(), Outcome::Refused);
        QCOMPARE(c.lines().size(), 1);
        QVERIFY(c.lines().first().command.contains(QStringLiteral("ont add 0")));
    }

    // While a long reply is still coming, only its head and its tail are
    // held, with a line that says what was left out; a line too long for
    // the excerpt keeps its two ends.
    void aLongReplyStillComingIsHeldAsHeadAndTail()
    {
        ReplyClassifier c = forScript(QStringLiteral("vlan 300 smart\r\n"));
        c.feed(QStringLiteral("vlan 300 smart\r\n"));
        constexpr int kLines = 20000;
        // 20000 listing lines are fed, then 100000 characters with no line end, so one line is
        // still open when the checks run.
        for (int i = 0; i < kLines; ++i)
            c.feed(QStringLiteral("  line %1 of a long listing\r\n").arg(i));
        c.feed(QString(100000, u'y'));
        QVERIFY(!c.complete());
        const auto held = [&c] {
            qsizetype chars = 0;
            for (const QString &line : c.lines().first().excerpt)
                chars += line.size();
            return chars;
        };
        // While the reply is incomplete, the excerpt holds at most 64 Ki characters in total.
        QVERIFY2(held() <= 64 * 1024, qPrintable(QString::number(held())));
        const ReplyExcerpt &excerpt = c.lines().first().excerpt;
        const QStringList &lines = excerpt.lines();
        QCOMPARE(lines.first(), QStringLiteral("  line 0 of a long listing"));
        QCOMPARE(lines.last(), QStringLiteral("  line %1 of a long listing").arg(kLines - 1));
        const QString marker =
            ReplyExcerpt::omissionText(excerpt.omittedLines(), excerpt.omittedChars());
        // One marker line stands for the omitted lines, its text built from the counts; the kept
        // lines plus those omitted make the full 20000.
        QCOMPARE(lines.count(marker), 1);
        QCOMPARE(lines.size() - 1 + excerpt.omittedLines(), kLines);
        const qsizetype at = lines.indexOf(marker);
        // The fourth space-separated field is the line number. The line after the marker is the
        // one before it plus the omitted count plus one: for example 99, then 19800 omitted, then
        // 19900.
        QCOMPARE(lines.at(at + 1).section(u' ', 3, 3).toInt(),
                 lines.at(at - 1).section(u' ', 3, 3).toInt() + excerpt.omittedLines() + 1);

        // The leading CRLF closes the long line of y, and the final prompt completes the reply.
        c.feed(QStringLiteral("\r\n  失败: VLAN已经存在\r\n\r\n") + kConfig);
        QVERIFY(c.complete());
        QCOMPARE(c.verdict(), Outcome::Refused);
        QCOMPARE(c.reason(), QStringLiteral("VLAN已经存在"));
        const QStringList &done = c.lines().first().excerpt.lines();
        QCOMPARE(done.last(), QStringLiteral("  失败: VLAN已经存在"));
        // Its two ends, the CR of its line end taking the tail's last place.
        const qsizetype head = ReplyClassifier::kLineChars / 2;
        const qsizetype tail = ReplyClassifier::kLineChars - head - 1;
        QCOMPARE(done.at(done.size() - 2),
                 QString(head, u'y') +
                     QStringLiteral("……（此行省略 %1 个字符）……").arg(100000 - head - tail) +
                     QString(tail, u'y'));
        // Once the reply is complete, the held total may be somewhat larger, up to 72 Ki
        // characters.
        QVERIFY(held() <= 72 * 1024);
    }

    void capturedReferenceReplies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<bool>("split");

        // command is empty where the file has no echo. The second row takes it from the Command:
        // echo in the reply, yet still does not split per line.
        QTest::newRow("duplicate serial, no echo")
            << QStringLiteral("ont_add_dup_sn_1.txt") << QString() << Outcome::Refused
            << QStringLiteral("SN already exists") << QStringList() << false;
        QTest::newRow("missing line profile, named by its Command: echo")
            << QStringLiteral("ont_add_fail_lineprofile_1.txt")
            << QStringLiteral("ont add 1 sn-auth \"5A544547C9E3311B\" omci ont-lineprofile-id 99 "
                              "ont-srvprofile-id 1")
            << Outcome::Refused << QStringLiteral("The ont-lineprofile does not exist")
            << QStringList() << false;
        QTest::newRow("success without echo")
            << QStringLiteral("ont_add_success_1.txt") << QString() << Outcome::Accepted
            << QString() << QStringList{QStringLiteral("success: 1"), QStringLiteral("ONTID :2")}
            << false;
        QTest::newRow("success after the prompt's echo")
            << QStringLiteral("ont_add_success_2.txt")
            << QStringLiteral("ont add 1 sn-auth \"5555554555555555\" omci ont-lineprofile-id 11 "
                              "ont-srvprofile-name IPTVM12 desc \"1_1_0_0_0_1_1\"")
            << Outcome::Accepted << QString()
            << QStringList{QStringLiteral("success: 1"), QStringLiteral("ONTID :2")} << true;
    }

    void capturedReferenceReplies()
    {
        QFETCH(QString, file);
        QFETCH(QString, command);
        QFETCH(Outcome, outcome);
        QFETCH(QString, reason);
        QFETCH(QStringList, results);
        QFETCH(bool, split);

        const QString text =
            QString::fromUtf8(olt::test::readFixture(QStringLiteral("verdicts/") + file));
        QVERIFY(!text.isEmpty());
        // Made without a script, the classifier takes each captured file as one line's reply, and
        // finish(Accepted) closes it.
        ReplyClassifier c;
        c.feed(text);
        c.finish(Outcome::Accepted);
        QCOMPARE(c.lines().size(), 1);
        const LineVerdict &v = c.lines().first();
        QCOMPARE(v.command, command);
        QCOMPARE(v.outcome, outcome);
        QCOMPARE(v.reason, reason);
        QCOMPARE(v.results, results);
        QCOMPARE(c.splitPerLine(), split);
    }

    void scriptsSayWhatTheyWriteAndOn_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QString>("target");

        // The registration target is the port from interface gpon 0/1 and ont add 0; a deletion
        // adds its ONT number.
        QTest::newRow("registration") << kRegistration << true << QStringLiteral("0/1/0");
        QTest::newRow("deletion") << QStringLiteral(
                                         "undo service-port port 0/1/0 ont 5\r\n\r\ny\r\n"
                                         "interface gpon 0/1\r\nont delete 0 5\r\nquit\r\n")
                                  << true << QStringLiteral("0/1/0 ONT 5");
        QTest::newRow("service port")
            << QStringLiteral("service-port 500 vlan 100 gpon 0/1/3 ont 2 gemport 1 multi-service "
                              "user-vlan 100\r\n")
            << true << QStringLiteral("0/1/3 ONT 2");
        // A board reset names the board, vlan and native-vlan scripts name the VLAN, and reboot
        // names the system.
        QTest::newRow("board reset")
            << QStringLiteral("board reset 0/2\r\ny\r\n") << true << QStringLiteral("板卡 0/2");
        QTest::newRow("vlan") << QStringLiteral("vlan 300 smart\r\nvlan attrib 300 q-in-q\r\n")
                              << true << QStringLiteral("VLAN 300");
        QTest::newRow("native vlan")
            << QStringLiteral("interface giu 0/19\r\nnative-vlan 0 vlan 100\r\nquit\r\n") << true
            << QStringLiteral("VLAN 100");
        QTest::newRow("reboot") << QStringLiteral("reboot system\r\ny\r\n") << true
                                << QStringLiteral("系统");
        // Queries, paging answers, help requests, interrupts and disconnects write nothing and
        // name no target.
        QTest::newRow("query") << QStringLiteral("interface gpon 0/1\r\ndisplay ont info 0 all\r\n"
                                                 "quit\r\n")
                               << false << QString();
        QTest::newRow("paging answer") << QStringLiteral(" \r\n") << false << QString();
        QTest::newRow("help request") << QStringLiteral("ont add?") << false << QString();
        QTest::newRow("interrupt") << QStringLiteral("Q\r\n") << false << QString();
        QTest::newRow("disconnect")
            << QStringLiteral("quit\r\nquit\r\ny\r\n") << false << QString();
    }

    void scriptsSayWhatTheyWriteAndOn()
    {
        QFETCH(QString, script);
        QFETCH(bool, writes);
        QFETCH(QString, target);
        const ScriptShape shape = ScriptShape::of(script);
        QCOMPARE(shape.writes, writes);
        QCOMPARE(shape.target, target);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestClassifier)
#include "tst_classifier.moc"

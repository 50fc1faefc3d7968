/*
 * Tests how scripts sent through a VerdictChannel become records in an OperationRecorder, and how
 * those records get their caption, target and verdict. A script goes from the channel's send, with
 * an optional preview question, to the test link. If it is a write, the recorder opens a record
 * for it. A log line written after the send can caption that record. Reply text fed in chunks then
 * decides the verdict, and expire or linkLost closes records that stay open. Wired builds one
 * recorder shared by two channels and routes the test log into it. Each test follows the order
 * send, log line, reply.
 */
#include "base/EventHold.h"
#include "base/SettingKeys.h"
#include "connection/LinkActions.h"
#include "support/TestContext.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/VerdictChannel.h"

#include <QSignalSpy>
#include <QTest>

using namespace olt;
using olt::base::Answer;
using olt::verdicts::Outcome;

// QFETCH and addColumn need Answer registered as a metatype before it can be a data column in
// previewShowsTheExactScript.
Q_DECLARE_METATYPE(olt::base::Answer)

namespace {

// Tests put this after a reply to end it; in the tests a reply that ends with it and has no
// refusal ends as Accepted.
const QString kPrompt = QStringLiteral("MA5680T(config)#");

// Characters of reply text a record keeps, over all its command lines.
qsizetype storedChars(const verdicts::OperationRecord &r)
{
    // Counts every string in each line's excerpt and results. For example, one line with excerpt
    // {"ab"} and results {"c"} gives 3. The flood test compares this sum against its bound.
    qsizetype chars = 0;
    for (const verdicts::LineVerdict &line : r.lines) {
        for (const QString &text : line.excerpt)
            chars += text.size();
        for (const QString &result : line.results)
            chars += result.size();
    }
    return chars;
}

// Stops at the first excerpt that contains the text. A record with no lines gives false.
bool excerptMentions(const verdicts::OperationRecord &r, const QString &text)
{
    for (const verdicts::LineVerdict &line : r.lines) {
        for (const QString &excerpt : line.excerpt) {
            if (excerpt.contains(text))
                return true;
        }
    }
    return false;
}

// About 2 M characters of listing lines, a different number on each.
QString floodOfLines()
{
    QString text;
    // Each line is about 70 characters. The last, i = 24999, reads "  0/1/7   39  4B4C565200024999
    // …" because 24999 % 16 = 7, 24999 % 128 = 39 and the zero-padded width-8 number is 00024999;
    // the flood test looks for that number in the kept tail.
    for (int i = 0; i < 25000; ++i)
        text += QStringLiteral("  0/1/%1   %2  4B4C5652%3  active  online  normal  match  no\r\n")
                    .arg(i % 16)
                    .arg(i % 128)
                    .arg(i, 8, 10, QLatin1Char('0'));
    return text;
}

// Hands the text to the recorder in pieces, as the reply pipeline does.
void feedInPieces(verdicts::OperationRecorder &recorder, const QString &text)
{
    // 16 K pieces split lines, and even the deciding text, across calls, so the recorder has to
    // carry partial text from one call to the next. A 2,000,000-character reply gives 123 calls,
    // and the last mid() returns the shorter remainder.
    constexpr qsizetype kPiece = 16 * 1024;
    for (qsizetype at = 0; at < text.size(); at += kPiece)
        recorder.replyText(text.mid(at, kPiece));
}

// The recorder as the window wires it: the log's listener, an operator
// channel with the preview and an unattended one without.
struct Wired
{
    // Members are built in declaration order: the context first, then the recorder on its clock,
    // then the channels that use the recorder. Reordering them would hand uninitialised objects to
    // constructors.
    test::TestContext t;
    verdicts::OperationRecorder recorder{t.clock};
    // Only this channel gets settings and questions, so only it can preview. The other channel's
    // records are marked unattended, and it never asks anything.
    verdicts::VerdictChannel operatorChannel{t.channel, recorder, {t.settings, t.questions}};
    verdicts::VerdictChannel consoleChannel{t.channel, recorder};

    Wired()
    {
        // The listener captures this, so log lines written through t.log reach this instance's
        // recorder, which may claim them as captions.
        t.log.setListener([this](const QString &text) { return recorder.logLine(text); });
    }
    // records() must not be empty; callers send a script that opens a record first.
    const verdicts::OperationRecord &last() const { return recorder.records().last(); }
};

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWriteIsRecordedWithItsLogLineAndTarget()
    {
        // A log line that follows the send captions the record with its text, leading spaces
        // dropped. The target is taken from the reset command. The record stays open until a reply
        // arrives.
        Wired w;
        QVERIFY(w.operatorChannel.send(QStringLiteral("board reset 0/2\r\ny\r\n")));
        w.t.log.write(QStringLiteral("   复位单板！"));
        QCOMPARE(w.t.channel.sent(), QStringList{QStringLiteral("board reset 0/2\r\ny\r\n")});
        QCOMPARE(w.recorder.records().size(), 1);
        QCOMPARE(w.last().caption, QStringLiteral("复位单板！"));
        QCOMPARE(w.last().target, QStringLiteral("板卡 0/2"));
        QCOMPARE(w.last().time, w.t.clock.now());
        QVERIFY(!w.last().finished());
        QCOMPARE(w.last().verdictText(), QStringLiteral("等待回显"));
        // The file keeps its line, byte for byte.
        QCOMPARE(w.t.logLines(), QStringList{QStringLiteral("08:05:09   复位单板！")});

        // The echo, the confirmation question answered with "y", a blank line and the prompt
        // arrive in one chunk; the prompt closes the record as Accepted.
        w.recorder.replyText(
            QStringLiteral("board reset 0/2\r\n  确定要复位该单板吗? (y/n)[n]:y\r\n\r\n") +
            kPrompt);
        QVERIFY(w.last().finished());
        QCOMPARE(w.last().verdict, Outcome::Accepted);
    }

    // An open batch counts the ONTs whose command has come back.
    void aBatchShowsHowFarItHasCome()
    {
        // Only the three "ont add" lines count toward the batch total. The interface and quit
        // lines do not, which gives the "0 / 3" below. arg(ont, 2, 10, '0') turns 6 into "06".
        Wired w;
        QString script = QStringLiteral("interface gpon 0/1\r\n");
        for (int ont = 6; ont <= 8; ++ont)
            script += QStringLiteral("ont add 3 %1 sn-auth 4B4C5652000000%2 omci\r\n")
                          .arg(ont)
                          .arg(ont, 2, 10, QLatin1Char('0'));
        script += QStringLiteral("quit\r\n");
        QVERIFY(w.consoleChannel.send(script));
        QCOMPARE(w.last().verdictText(), QStringLiteral("等待回显 0 / 3"));
        // This chunk holds ONT 6's echo and result and ONT 7's echo without its result. The count
        // is 2, so an echo alone counts as come back.
        w.recorder.replyText(
            QStringLiteral("interface gpon 0/1\r\n") +
            QStringLiteral("MA5680T(config-if-gpon-0/1)#") +
            QStringLiteral("ont add 3 6 sn-auth 4B4C565200000006 omci\r\n  成功: 1\r\n") +
            QStringLiteral("MA5680T(config-if-gpon-0/1)#") +
            QStringLiteral("ont add 3 7 sn-auth 4B4C565200000007 omci\r\n"));
        QCOMPARE(w.last().verdictText(), QStringLiteral("等待回显 2 / 3"));
        w.recorder.replyText(
            QStringLiteral("  成功: 1\r\nMA5680T(config-if-gpon-0/1)#") +
            QStringLiteral("ont add 3 8 sn-auth 4B4C565200000008 omci\r\n  成功: 1\r\n") +
            QStringLiteral("MA5680T(config-if-gpon-0/1)#quit\r\n\r\n") + kPrompt);
        QVERIFY(w.last().finished());
        // Once the record finishes, the progress count is dropped from the verdict text.
        QVERIFY(!w.last().verdictText().contains(u'/'));
    }

    void queriesAndPagingAreNotRecords()
    {
        // A display query, a blank paging line and a query inside an interface block all go out on
        // the link, but none of them opens a record.
        Wired w;
        QVERIFY(w.operatorChannel.send(QStringLiteral("display board 0\r\n")));
        QVERIFY(w.consoleChannel.send(QStringLiteral(" \r\n")));
        QVERIFY(w.operatorChannel.send(
            QStringLiteral("interface gpon 0/1\r\ndisplay ont info 0 all\r\nquit\r\n")));
        QCOMPARE(w.t.channel.sent().size(), 3);
        QVERIFY(w.recorder.records().isEmpty());
    }

    void aLogLineAfterTheReplyArrivedNamesNothing()
    {
        // The echo has already come back when the log line is written, so the line does not
        // caption the record. The caption is the one derived from the script, and the record sent
        // through the console channel is marked unattended.
        Wired w;
        QVERIFY(w.consoleChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        w.recorder.replyText(QStringLiteral("vlan 300 smart\r\n"));
        w.t.log.write(QStringLiteral("   系统被强制关闭！"));
        QCOMPARE(w.last().caption, QStringLiteral("创建VLAN"));
        QVERIFY(!w.last().captionFromLog);
        QVERIFY(w.last().unattended);
    }

    void repliesInOneChunkReachTheirOwnRecords()
    {
        // Two identical scripts are open at once. One chunk carries both replies, separated by the
        // prompt, and the recorder splits them by prompt in send order. The second reply's refusal
        // text after the colon appears in its verdict.
        Wired w;
        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        w.recorder.replyText(QStringLiteral("vlan 300 smart\r\n\r\n") + kPrompt +
                             QStringLiteral("vlan 300 smart\r\n  失败: VLAN已经存在\r\n\r\n") +
                             kPrompt);
        QCOMPARE(w.recorder.records().size(), 2);
        QCOMPARE(w.recorder.records().at(0).verdictText(), QStringLiteral("已执行"));
        QCOMPARE(w.recorder.records().at(1).verdictText(), QStringLiteral("OLT拒绝: VLAN已经存在"));
        QVERIFY(!w.recorder.hasOpen());
    }

    void openRecordsLoseTheLinkOrTimeOut()
    {
        // Timing out is inclusive: after 29 s expire(30) leaves the record open, and after one
        // more second it closes as NoAnswer.
        Wired w;
        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        w.t.clock.advance(29);
        w.recorder.expire(30);
        QVERIFY(!w.last().finished());
        w.t.clock.advance(1);
        w.recorder.expire(30);
        QCOMPARE(w.last().verdict, Outcome::NoAnswer);

        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 301 smart\r\n")));
        w.recorder.replyText(QStringLiteral("vlan 301 smart\r\n"));
        // The spy starts after the first record has closed, so the count of 1 covers only the
        // record that linkLost ends. That record has its echo but no prompt.
        QSignalSpy finished(&w.recorder, &verdicts::OperationRecorder::recordFinished);
        w.recorder.linkLost();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(w.last().verdict, Outcome::LinkLost);
        QCOMPARE(w.last().verdictText(), QStringLiteral("连接中断"));
    }

    // The link is down: the record says nothing went, and the operation,
    // told so, logs and reports nothing.
    void aScriptTheSocketDidNotTakeWasNotSent_data()
    {
        // A write leaves a NotSent record, while a query leaves none, because queries never open
        // records.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("writes");
        QTest::newRow("write") << QStringLiteral("vlan 300 smart\r\n") << true;
        QTest::newRow("query") << QStringLiteral("display version\r\n") << false;
    }

    void aScriptTheSocketDidNotTakeWasNotSent()
    {
        QFETCH(QString, script);
        QFETCH(bool, writes);
        // With the link refusing, runCustomCommand fails, the not-connected handler runs once, and
        // nothing is logged or asked.
        Wired w;
        int told = 0;
        w.operatorChannel.setNotConnectedHandler([&told] { ++told; });
        w.t.channel.setAccept(false);
        base::OpContext ctx{w.t.settings, w.t.log,       w.t.questions, w.operatorChannel,
                            w.t.clock,    w.t.questions, w.t.questions};
        QVERIFY(!connection::runCustomCommand(ctx, script.trimmed()));
        QCOMPARE(told, 1);
        QCOMPARE(w.recorder.records().size(), writes ? 1 : 0);
        if (writes) {
            QVERIFY(w.last().finished());
            QCOMPARE(w.last().verdict, Outcome::NotSent);
            QCOMPARE(w.last().verdictText(), QStringLiteral("未发送"));
            QVERIFY(!w.last().captionFromLog);
        }
        QVERIFY(w.t.logLines().isEmpty());
        QVERIFY(w.t.questions.shown().isEmpty());

        // The next turn, with the link back, is as ever.
        QCoreApplication::processEvents();
        w.t.channel.setAccept(true);
        // On the retry the operation logs its line with the trimmed script appended, and the
        // handler is not called again.
        QVERIFY(connection::runCustomCommand(ctx, script.trimmed()));
        QCOMPARE(w.t.logLines(), QStringList{QStringLiteral("08:05:09   执行一次自定义命令！ ") +
                                             script.trimmed()});
        QCOMPARE(told, 1);
    }

    // A script that did not go ends the wait for a log line: a later line
    // captions no record opened before it, and a resend that went (the
    // tick's) is captioned by its own line.
    void aLogLineCaptionsOnlyTheRecordOfAScriptThatWent()
    {
        // The first script goes out and opens a record. The second is refused and leaves a NotSent
        // record. The log line that follows captions neither of them.
        Wired w;
        QVERIFY(w.consoleChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        w.t.channel.setAccept(false);
        QVERIFY(!w.consoleChannel.send(QStringLiteral("vlan 301 smart\r\n")));
        w.t.log.write(QStringLiteral("   系统被强制关闭！"));
        QCOMPARE(w.recorder.records().size(), 2);
        QVERIFY(!w.recorder.records().first().captionFromLog);
        QCOMPARE(w.last().verdict, Outcome::NotSent);
        QVERIFY(!w.last().captionFromLog);
        w.t.channel.setAccept(true);
        // The resend that went out opens a third record, and the next log line captions it, not
        // the first record.
        QVERIFY(w.consoleChannel.send(QStringLiteral("vlan 301 smart\r\n")));
        w.t.log.write(QStringLiteral("   自动注册GPON-ONT"));
        QCOMPARE(w.last().caption, QStringLiteral("自动注册GPON-ONT"));
        QVERIFY(!w.recorder.records().first().captionFromLog);
    }

    // While a box holds the link's chunks back the answer clock stands
    // still; the time before and after the box still counts.
    void theAnswerClockStopsWhileEventsAreHeld()
    {
        Wired w;
        // followHold ties the recorder's answer clock to the questions' event hold, so time that
        // passes while a box is open does not count.
        w.recorder.followHold(w.t.questions.eventHold());
        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        // 20 s pass before the box and 60 s inside it, so only 20 s count and neither expire call
        // closes the record.
        w.t.clock.advance(20);
        w.t.questions.setWhileOpen([&w](const auto &) {
            w.t.clock.advance(60);
            w.recorder.expire(30);
        });
        w.t.questions.information(QStringLiteral("命令已发送"));
        w.recorder.expire(30);
        QVERIFY(!w.last().finished());
        // The reply that waited behind the box still gives the verdict.
        w.recorder.replyText(QStringLiteral("vlan 300 smart\r\n\r\n") + kPrompt);
        QCOMPARE(w.last().verdict, Outcome::Accepted);

        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 301 smart\r\n")));
        // 20 s before an empty box plus 9 s after make 29 s, so the record stays open; one more
        // second makes 30 and it times out.
        w.t.clock.advance(20);
        w.t.questions.information(QStringLiteral("命令已发送"));
        w.t.clock.advance(9);
        w.recorder.expire(30);
        QVERIFY(!w.last().finished());
        w.t.clock.advance(1);
        w.recorder.expire(30);
        QCOMPARE(w.last().verdict, Outcome::NoAnswer);
    }

    // A flood after a write's echo: the record keeps a bounded head and
    // tail of it, says what it left out, and the text that decides the
    // verdict after the cut still decides it.
    void aFloodKeepsABoundedExcerptAndTheVerdict_data()
    {
        // Rows that end with a prompt or a question finish on their own. The echo-less row has
        // none and needs the clock to close it, yet its verdict still comes from the refusal text.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("expires");
        QTest::addColumn<Outcome>("verdict");
        QTest::addColumn<QString>("shown");

        const QString vlan = QStringLiteral("vlan 300 smart\r\n");
        const QString flood = floodOfLines();
        const QString refusal = QStringLiteral("  失败: VLAN已经存在\r\n\r\n");
        QTest::newRow("refusal after the flood")
            << vlan << vlan + flood + refusal + kPrompt << false << Outcome::Refused
            << QStringLiteral("失败: VLAN已经存在");
        // "00024999" is the number on the flood's last line, so finding it proves the tail was
        // kept.
        QTest::newRow("prompt after the flood")
            << vlan << vlan + flood + QStringLiteral("\r\n") + kPrompt << false << Outcome::Accepted
            << QStringLiteral("00024999");
        // Two million characters with no line break force the cut to fall inside a single line.
        QTest::newRow("refusal after one endless line")
            << vlan << vlan + QString(2'000'000, u'x') + QStringLiteral("\r\n") + refusal + kPrompt
            << false << Outcome::Refused << QStringLiteral("失败: VLAN已经存在");
        // The reply ends in a confirmation question with no prompt, and the record finishes as
        // Unanswered without any expiry.
        QTest::newRow("question after the flood")
            << QStringLiteral("board reset 0/2\r\n")
            << QStringLiteral("board reset 0/2\r\n") + flood +
                   QStringLiteral("  确定要复位该单板吗? (y/n)[n]:")
            << false << Outcome::Unanswered << QStringLiteral("(y/n)[n]:");
        QTest::newRow("refusal after a flood without echo")
            << vlan << flood + refusal << true << Outcome::Refused
            << QStringLiteral("失败: VLAN已经存在");
    }

    void aFloodKeepsABoundedExcerptAndTheVerdict()
    {
        QFETCH(QString, script);
        QFETCH(QString, reply);
        QFETCH(bool, expires);
        QFETCH(Outcome, verdict);
        QFETCH(QString, shown);
        Wired w;
        // Every row checks the verdict, the shown text, the omission marker and the 72 × 1024 =
        // 73,728-character limit on kept text.
        QVERIFY(w.operatorChannel.send(script));
        feedInPieces(w.recorder, reply);
        if (expires) {
            w.t.clock.advance(30);
            w.recorder.expire(30);
        }
        QVERIFY(w.last().finished());
        QCOMPARE(w.last().verdict, verdict);
        // The head, the tail with the deciding text, and what was cut between.
        QVERIFY(excerptMentions(w.last(), shown));
        QVERIFY(excerptMentions(w.last(), QStringLiteral("省略")));
        QVERIFY2(storedChars(w.last()) <= 72 * 1024,
                 qPrintable(QString::number(storedChars(w.last()))));
    }

    // GBK cannot carry the character: the OLT would get "?" where the
    // operator reads it. Refused before any preview, nothing sent or logged.
    void aCharacterGbkCannotCarryIsRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("codePoint");
        QTest::newRow("emoji in a description")
            << QStringLiteral("interface gpon 0/1\r\nont modify 0 5 desc 客厅😀\r\nquit\r\n")
            << QStringLiteral("😀") << QStringLiteral("U+1F600");
        QTest::newRow("hangul in a custom query")
            << QStringLiteral("display ont info by-desc 한\r\n") << QStringLiteral("한")
            << QStringLiteral("U+D55C");
    }

    void aCharacterGbkCannotCarryIsRefused()
    {
        QFETCH(QString, script);
        QFETCH(QString, character);
        QFETCH(QString, codePoint);
        Wired w;
        // Preview is on, yet the one box shown is the error. The GBK check therefore runs before
        // any preview, and nothing reaches the link or the recorder.
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        QVERIFY(!w.operatorChannel.send(script));
        QVERIFY(w.t.channel.sent().isEmpty());
        QVERIFY(w.recorder.records().isEmpty());
        QCOMPARE(w.t.questions.shown().size(), 1);
        const auto &error = w.t.questions.shown().first();
        QCOMPARE(error.title, QStringLiteral("错误"));
        QCOMPARE(error.icon, base::Icon::Error);
        // The message quotes the character in “ ” and names its code point, for example U+1F600
        // for the emoji row, and names GBK.
        QVERIFY2(error.text.contains(u'“' + character + u'”') && error.text.contains(codePoint) &&
                     error.text.contains(QStringLiteral("GBK")),
                 qPrintable(error.text));
        // Text GBK carries goes as ever, even with the same words around it.
        script.replace(character, QStringLiteral("客厅"));
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("假")));
        // With preview switched off, the same script carrying GBK characters in place of the
        // refused one goes out unchanged.
        QVERIFY(w.operatorChannel.send(script));
        QCOMPARE(w.t.channel.sent(), QStringList{script});
    }

    void previewOffAsksNothing()
    {
        // With the preview switch unset, the operator channel sends without asking.
        Wired w;
        QVERIFY(w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        QVERIFY(w.t.questions.shown().isEmpty());
        QCOMPARE(w.t.channel.sent().size(), 1);
    }

    void previewShowsTheExactScript_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("send") << Answer::Ok;
        QTest::newRow("cancel") << Answer::Cancel;
    }

    void previewShowsTheExactScript()
    {
        QFETCH(Answer, answer);
        // An Ok answer sends the exact script, opens one record and lets the log line through.
        // Cancel leaves the link, the recorder and the log empty, and send returns false.
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        const QString script = QStringLiteral("board reset 0/2\r\ny\r\n");
        w.t.questions.answer(answer);
        const bool sent = w.operatorChannel.send(script);
        if (sent)
            w.t.log.write(QStringLiteral("   复位单板！"));
        QCOMPARE(w.t.questions.shown().size(), 1);
        QCOMPARE(w.t.questions.shown().first().text, script);
        QCOMPARE(w.t.questions.shown().first().title, QStringLiteral("发送前预览"));
        const bool send = answer == Answer::Ok;
        QCOMPARE(sent, send);
        QCOMPARE(w.t.channel.sent(), send ? QStringList{script} : QStringList());
        QCOMPARE(w.recorder.records().size(), send ? 1 : 0);
        QCOMPARE(w.t.logLines(),
                 send ? QStringList{QStringLiteral("08:05:09   复位单板！")} : QStringList());
    }

    void aScriptAlreadyShownInAQuestionIsNotPreviewedAgain()
    {
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        const QString script =
            QStringLiteral("interface gpon 0/1\r\nont add 0 sn-auth X omci\r\nquit\r\n");
        w.t.questions.answer(Answer::Yes);
        // A yes/no question showing exactly this script counts as its preview, so the send right
        // after it shows nothing new.
        QVERIFY(w.t.questions.yesNo(script, QStringLiteral("是否要执行以下脚本")));
        QVERIFY(w.operatorChannel.send(script));
        QCOMPARE(w.t.questions.shown().size(), 1);
        // The next write of the same text was not just shown: it is previewed.
        w.t.questions.answer(Answer::Cancel);
        QVERIFY(!w.operatorChannel.send(script));
        QCOMPARE(w.t.questions.shown().size(), 2);
    }

    // A row says what the script did and to which ONTs, without a log line.
    void aScriptIsNamedByWhatItDoes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        // Each block uses slot 0/1 from the interface line and port 3 and the ONT from the
        // native-vlan line, which yields a target such as "0/1/3 ONT 5".
        const auto block = [](int ont) {
            return QStringLiteral("interface gpon 0/1\r\nont port native-vlan 3 %1 eth 1 vlan 41 "
                                  "priority 0\r\n\r\nquit\r\nservice-port vlan 300 gpon 0/1/3 "
                                  "ont %1 gemport 1 multi-service user-vlan 41\r\n\r\n")
                .arg(ont);
        };
        QTest::newRow("follow-up")
            << block(5) << QStringLiteral("建立业务流") << QStringLiteral("0/1/3 ONT 5");
        // Consecutive ONTs 6, 7 and 8 collapse to the range "6-8".
        QTest::newRow("batch follow-up")
            << block(6) + block(7) + block(8) << QStringLiteral("建立业务流")
            << QStringLiteral("0/1/3 ONT 6-8");
        // With a gap the ONTs are listed as "2,5,6"; 5 and 6 are not merged into a range.
        QTest::newRow("batch with gaps")
            << block(2) + block(5) + block(6) << QStringLiteral("建立业务流")
            << QStringLiteral("0/1/3 ONT 2,5,6");
        QTest::newRow("service template only")
            << QStringLiteral("interface gpon 0/1\r\n\r\n\r\nquit\r\nservice-port vlan 300 "
                              "gpon 0/1/3 ont 5 gemport 1\r\n\r\n")
            << QStringLiteral("建立业务流") << QStringLiteral("0/1/3 ONT 5");
        // The target comes from the undo service-port line's "port 0/1/0 ont 2".
        QTest::newRow("deletion") << QStringLiteral(
                                         "undo service-port port 0/1/0 ont 2 gemport 1\r\n\r\ny\r\n"
                                         "interface gpon 0/1\r\nont delete 0 2\r\nquit\r\n")
                                  << QStringLiteral("删除业务端口")
                                  << QStringLiteral("0/1/0 ONT 2");
        // The second interface line starts the target over, so only 0/2/3 ONT 6 is named and ONT 5
        // on 0/1 is dropped.
        QTest::newRow("another slot starts afresh")
            << QStringLiteral("interface gpon 0/1\r\nont reset 3 5\r\nquit\r\ninterface gpon "
                              "0/2\r\nont reset 3 6\r\nquit\r\n")
            << QStringLiteral("复位ONT") << QStringLiteral("0/2/3 ONT 6");
    }
    void aScriptIsNamedByWhatItDoes()
    {
        QFETCH(QString, script);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        Wired w;
        QVERIFY(w.consoleChannel.send(script));
        QCOMPARE(w.last().caption, caption);
        QCOMPARE(w.last().target, target);
    }

    void unattendedWritesAreNeverPreviewed()
    {
        // Preview is on, but the console channel has no questions, so it sends without asking; the
        // target comes from the service-port line alone.
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        QVERIFY(w.consoleChannel.send(
            QStringLiteral("service-port 900 vlan 300 gpon 0/1/3 ont 2 gemport 1\r\n")));
        QVERIFY(w.t.questions.shown().isEmpty());
        QCOMPARE(w.last().target, QStringLiteral("0/1/3 ONT 2"));
    }
};

// Runs the slots under a QCoreApplication, which the processEvents call in
// aScriptTheSocketDidNotTakeWasNotSent relies on.
QTEST_GUILESS_MAIN(TestRecorder)
#include "tst_recorder.moc"

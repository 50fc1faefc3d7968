#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "support/TestContext.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/VerdictChannel.h"

#include <QSignalSpy>
#include <QTest>

using namespace olt;
using olt::base::Answer;
using olt::verdicts::Outcome;

Q_DECLARE_METATYPE(olt::base::Answer)

namespace {

const QString kPrompt = QStringLiteral("MA5680T(config)#");

// The recorder as the window wires it: the log's listener, an operator
// channel with the preview and an unattended one without.
struct Wired
{
    test::TestContext t;
    verdicts::OperationRecorder recorder{t.clock};
    verdicts::VerdictChannel operatorChannel{t.channel, recorder, {t.settings, t.questions}};
    verdicts::VerdictChannel consoleChannel{t.channel, recorder};

    Wired()
    {
        t.log.setListener([this](const QString &text) { return recorder.logLine(text); });
    }
    const verdicts::OperationRecord &last() const { return recorder.records().last(); }
};

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWriteIsRecordedWithItsLogLineAndTarget()
    {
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

        w.recorder.replyText(
            QStringLiteral("board reset 0/2\r\n  确定要复位该单板吗? (y/n)[n]:y\r\n\r\n") +
            kPrompt);
        QVERIFY(w.last().finished());
        QCOMPARE(w.last().verdict, Outcome::Accepted);
    }

    void queriesAndPagingAreNotRecords()
    {
        Wired w;
        w.operatorChannel.send(QStringLiteral("display board 0\r\n"));
        w.consoleChannel.send(QStringLiteral(" \r\n"));
        w.operatorChannel.send(
            QStringLiteral("interface gpon 0/1\r\ndisplay ont info 0 all\r\nquit\r\n"));
        QCOMPARE(w.t.channel.sent().size(), 3);
        QVERIFY(w.recorder.records().isEmpty());
    }

    void aLogLineAfterTheReplyArrivedNamesNothing()
    {
        Wired w;
        w.consoleChannel.send(QStringLiteral("vlan 300 smart\r\n"));
        w.recorder.replyText(QStringLiteral("vlan 300 smart\r\n"));
        w.t.log.write(QStringLiteral("   系统被强制关闭！"));
        QCOMPARE(w.last().caption, QStringLiteral("创建VLAN"));
        QVERIFY(!w.last().captionFromLog);
        QVERIFY(w.last().unattended);
    }

    void repliesInOneChunkReachTheirOwnRecords()
    {
        Wired w;
        w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n"));
        w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n"));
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
        Wired w;
        w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n"));
        w.t.clock.advance(29);
        w.recorder.expire(30);
        QVERIFY(!w.last().finished());
        w.t.clock.advance(1);
        w.recorder.expire(30);
        QCOMPARE(w.last().verdict, Outcome::NoAnswer);

        w.operatorChannel.send(QStringLiteral("vlan 301 smart\r\n"));
        w.recorder.replyText(QStringLiteral("vlan 301 smart\r\n"));
        QSignalSpy finished(&w.recorder, &verdicts::OperationRecorder::recordFinished);
        w.recorder.linkLost();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(w.last().verdict, Outcome::LinkLost);
        QCOMPARE(w.last().verdictText(), QStringLiteral("连接中断"));
    }

    void aScriptTheSocketDidNotTakeHasLostTheLink()
    {
        Wired w;
        w.t.channel.setAccept(false);
        QVERIFY(!w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n")));
        QCOMPARE(w.last().verdict, Outcome::LinkLost);
    }

    void previewOffAsksNothing()
    {
        Wired w;
        w.operatorChannel.send(QStringLiteral("vlan 300 smart\r\n"));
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
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        const QString script = QStringLiteral("board reset 0/2\r\ny\r\n");
        w.t.questions.answer(answer);
        const bool sent = w.operatorChannel.send(script);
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
        // The rest of the cancelled operation's turn is void: its closing
        // message and the values it stores; the next turn is not.
        w.t.questions.information(QStringLiteral("命令已发送"));
        QVERIFY(base::saveSetting(w.t.settings, w.t.questions, base::keys::kVlanCreate,
                                  QStringLiteral("300")));
        QCOMPARE(w.t.questions.shown().size(), send ? 2 : 1);
        QCOMPARE(w.t.settings.read(QStringLiteral("配置"), QStringLiteral("创建VLAN")),
                 send ? QStringLiteral("300") : QString());
        QCoreApplication::processEvents();
        w.t.log.write(QStringLiteral("   系统被强制关闭！"));
        QCOMPARE(w.t.logLines().last(), QStringLiteral("08:05:09   系统被强制关闭！"));
        w.t.questions.information(QStringLiteral("命令已发送"));
        QCOMPARE(w.t.questions.shown().size(), send ? 3 : 2);
    }

    void aScriptAlreadyShownInAQuestionIsNotPreviewedAgain()
    {
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        const QString script =
            QStringLiteral("interface gpon 0/1\r\nont add 0 sn-auth X omci\r\nquit\r\n");
        w.t.questions.answer(Answer::Yes);
        QVERIFY(w.t.questions.yesNo(script, QStringLiteral("是否要执行以下脚本")));
        QVERIFY(w.operatorChannel.send(script));
        QCOMPARE(w.t.questions.shown().size(), 1);
        // The next write of the same text was not just shown: it is previewed.
        w.t.questions.answer(Answer::Cancel);
        QVERIFY(!w.operatorChannel.send(script));
        QCOMPARE(w.t.questions.shown().size(), 2);
    }

    void unattendedWritesAreNeverPreviewed()
    {
        Wired w;
        QVERIFY(w.t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
        QVERIFY(w.consoleChannel.send(
            QStringLiteral("service-port 900 vlan 300 gpon 0/1/3 ont 2 gemport 1\r\n")));
        QVERIFY(w.t.questions.shown().isEmpty());
        QCOMPARE(w.last().target, QStringLiteral("0/1/3 ONT 2"));
    }
};

QTEST_GUILESS_MAIN(TestRecorder)
#include "tst_recorder.moc"

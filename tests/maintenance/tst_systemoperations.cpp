/*
 * Checks runSystemOperation's sequence of asking, sending and reporting, and the builders of the
 * autosave scripts. For each operation, the next question is answered with Ok or Cancel. The test
 * then compares the single GBK script sent, the texts of the dialogs in order with their buttons
 * and icons, and the log line stamped with the fake clock's time. A cancelled operation must send
 * and log nothing. The autosave builders are checked as plain string functions. setAutosaveTime
 * and setAutosaveInterval must store their 定时保存 or 间隔保存 key under 其他 before sending.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/SystemOperations.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

// Registered so that the SystemOperation enum can be a QTest data column.
Q_DECLARE_METATYPE(olt::maintenance::SystemOperation)

class TestSystemOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void member_data();
    void member();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void autosaveScript_data();
    void autosaveScript();
    void autosaveKeyWrittenBeforeSending_data();
    void autosaveKeyWrittenBeforeSending();
};

void TestSystemOperations::member_data()
{
    QTest::addColumn<SystemOperation>("operation");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("buttons"); // -1: no question
    QTest::addColumn<int>("icon");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message");

    // The enums are stored as ints so that one column can also hold -1 for operations that ask
    // nothing.
    const int okCancel = int(base::Buttons::OkCancel);
    const int info = int(base::Icon::Information);
    const int question = int(base::Icon::Question);
    QTest::newRow("restart")
        << SystemOperation::Restart
        << "请检查数据是否完全保存, 复位系统可能导致未保存数据丢失, 确实要复位系统？" << okCancel
        << info << QByteArray("reboot system\r\ny\r\n") << "   手动重启OLT系统！"
        << "重启成功，请等待系统启动！";
    // The erase question contains a "\r\n" inside its text, and the comparison keeps it.
    QTest::newRow("erase")
        << SystemOperation::EraseData
        << "该命令将清除主板已经加载或保存的数据, 请注意备份系统配置数据\r\n确实要擦除主板数据库？"
        << okCancel << info << QByteArray("erase flash data active\r\ny\r\n")
        << "   手动复位OLT系统！"
        << "复位成功，请等待重启OLT系统！";
    // Activate asks nothing, logs nothing and shows no message. Its script has doubled blanks that
    // must be sent exactly as written.
    QTest::newRow("activate, two blanks")
        << SystemOperation::Activate << "" << -1 << -1
        << QByteArray("active  configuration  system\r\ny\r\n") << ""
        << "";
    // SaveQuiet and SaveReported send the same "save\r\n\r\n". Only SaveReported writes a log line
    // and shows a follow-up message.
    QTest::newRow("save quiet") << SystemOperation::SaveQuiet
                                << "确实要将配置文件及数据库文件写入OLT？" << okCancel << question
                                << QByteArray("save\r\n\r\n") << ""
                                << "";
    QTest::newRow("save reported")
        << SystemOperation::SaveReported << "确实要将配置文件及数据库文件写入OLT？" << okCancel
        << question << QByteArray("save\r\n\r\n") << "   保存OLT数据！"
        << "命令已发送，正在写入OLT系统！";
    QTest::newRow("switch-over") << SystemOperation::SwitchOver << "确实要将主控倒换？" << okCancel
                                 << question << QByteArray("system switch-over\r\ny\r\n")
                                 << "   OLT主备倒换！"
                                 << "命令已发送，主备倒换成功！";
    // ClearAlarms, like Activate, sends straight away without any dialog.
    QTest::newRow("clear alarms") << SystemOperation::ClearAlarms << "" << -1 << -1
                                  << QByteArray("alarm active clear all\r\n") << ""
                                  << "";
}

void TestSystemOperations::member()
{
    QFETCH(SystemOperation, operation);
    QFETCH(QString, question);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QByteArray, script);
    QFETCH(QString, log);
    QFETCH(QString, message);

    test::TestContext t;
    // An Ok answer is queued only for rows that expect a question. Rows with -1 get no answer
    // queued, so any dialog they raised would be unanswered.
    if (buttons >= 0)
        t.questions.answer(Answer::Ok);
    auto ctx = t.ctx();
    QVERIFY(runSystemOperation(ctx, operation));

    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), script);
    // Dialog texts are expected in order: first the question, then the follow-up message, with
    // empty ones left out.
    QStringList expectedTexts;
    if (!question.isEmpty())
        expectedTexts << question;
    if (!message.isEmpty())
        expectedTexts << message;
    QCOMPARE(t.questions.texts(), expectedTexts);
    if (buttons >= 0) {
        // The first dialog shown is the question, so its buttons and icon are read from index 0.
        QCOMPARE(int(t.questions.shown()[0].buttons), buttons);
        QCOMPARE(int(t.questions.shown()[0].icon), icon);
    }
    // The follow-up message is the last dialog shown and offers only Ok.
    if (!message.isEmpty())
        QCOMPARE(t.questions.shown().last().buttons, base::Buttons::Ok);
    // A log line is the fake clock's time joined directly to the text. The texts begin with three
    // blanks, giving for example "08:05:09   手动重启OLT系统！".
    QCOMPARE(t.logLines(),
             log.isEmpty() ? QStringList() : QStringList{QStringLiteral("08:05:09") + log});
    QCOMPARE(t.questions.unexpected(), 0);
}

void TestSystemOperations::cancelSendsNothing_data()
{
    QTest::addColumn<SystemOperation>("operation");
    // Only operations that ask a question are listed here; Activate and ClearAlarms have nothing
    // to cancel.
    QTest::newRow("restart") << SystemOperation::Restart;
    QTest::newRow("erase") << SystemOperation::EraseData;
    QTest::newRow("save quiet") << SystemOperation::SaveQuiet;
    QTest::newRow("save reported") << SystemOperation::SaveReported;
    QTest::newRow("switch-over") << SystemOperation::SwitchOver;
}

void TestSystemOperations::cancelSendsNothing()
{
    QFETCH(SystemOperation, operation);
    test::TestContext t;
    t.questions.answer(Answer::Cancel);
    auto ctx = t.ctx();
    QVERIFY(!runSystemOperation(ctx, operation));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    // Exactly one dialog appears: the question. No follow-up follows a Cancel.
    QCOMPARE(t.questions.shown().size(), 1);
}

void TestSystemOperations::autosaveScript_data()
{
    QTest::addColumn<bool>("interval");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // The "autosave  time" line has two blanks. The value is placed after it as given, so an empty
    // field leaves "autosave  time \r\n" with a trailing blank.
    QTest::newRow("time on 03:00:00")
        << false << true << "03:00:00"
        << QByteArray("autosave type all\r\nautosave  time 03:00:00\r\nautosave time on\r\n\r\n");
    QTest::newRow("time on, empty field")
        << false << true << ""
        << QByteArray("autosave type all\r\nautosave  time \r\nautosave time on\r\n\r\n");
    // Turning autosave off sends only the off line and the closing empty line; the value is
    // ignored.
    QTest::newRow("time off") << false << false << "03:00:00"
                              << QByteArray("autosave time off\r\n\r\n");
    // Interval mode sets the plain interval and the configuration interval to the same value
    // before switching it on.
    QTest::newRow("interval on 1440")
        << true << true << "1440"
        << QByteArray("autosave type all\r\nautosave  interval 1440\r\n"
                      "autosave  interval configuration 1440\r\nautosave interval on\r\n\r\n");
    QTest::newRow("interval off") << true << false << "1440"
                                  << QByteArray("autosave interval off\r\n\r\n");
}

void TestSystemOperations::autosaveScript()
{
    QFETCH(bool, interval);
    QFETCH(bool, on);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    const QString script =
        interval ? autosaveIntervalScript(on, value) : autosaveTimeScript(on, value);
    // The builders are pure functions, so no context or channel is needed to compare their output.
    QCOMPARE(base::toGbk(script), expected);
}

void TestSystemOperations::autosaveKeyWrittenBeforeSending_data()
{
    QTest::addColumn<bool>("interval");
    QTest::addColumn<bool>("on");
    QTest::newRow("time ticked") << false << true;
    QTest::newRow("time unticked") << false << false;
    QTest::newRow("interval ticked") << true << true;
    QTest::newRow("interval unticked") << true << false;
}

void TestSystemOperations::autosaveKeyWrittenBeforeSending()
{
    QFETCH(bool, interval);
    QFETCH(bool, on);
    const QString key = interval ? QStringLiteral("间隔保存") : QStringLiteral("定时保存");
    const QString stored = on ? QStringLiteral("真") : QStringLiteral("假");

    test::TestContext t;
    // The opposite value first, so a key written after the send is caught.
    t.settings.write(QStringLiteral("其他"), key, on ? QStringLiteral("假") : QStringLiteral("真"));
    test::ProbingChannel channel;
    QString atSend;
    channel.probe = [&] { atSend = t.settings.read(QStringLiteral("其他"), key); };
    // The OpContext is built by hand so that the probing channel replaces t.channel and records
    // the setting at send time.
    base::OpContext ctx{t.settings, t.log, t.questions, channel, t.clock, t.questions, t.questions};

    if (interval)
        setAutosaveInterval(ctx, on, QStringLiteral("1440"));
    else
        setAutosaveTime(ctx, on, QStringLiteral("03:00:00"));

    // The count is taken from the probing channel itself, since t.channel is not used by this
    // context.
    QCOMPARE(channel.sent().size(), 1);
    // Unlike the security switches, autosave writes its key before sending, so the new value must
    // already be present when the probe fires.
    QCOMPARE(atSend, stored);
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

QTEST_GUILESS_MAIN(TestSystemOperations)
#include "tst_systemoperations.moc"

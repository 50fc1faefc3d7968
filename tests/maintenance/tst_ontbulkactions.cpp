/*
 * Checks the bulk ONT actions in two layers. ontBulkScript is compared byte for byte, after GBK
 * encoding, against the exact command text for every action. runOntBulkAction is driven through
 * the test context and a recording view to check the dialogs, the single send, the log line and
 * the closing message. The flow takes its target from the view's selected ONT, asks a
 * confirmation, then asks a question whose Yes picks gpon and No picks epon, and sends the script
 * built for that answer. Refusal and a missing selection must stop before anything is sent or
 * logged.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/OntBulkActions.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

// Lets OntBulkAction values be stored in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(olt::maintenance::OntBulkAction)

class TestOntBulkActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void script_data();
    void script();
    void texts_data();
    void texts();
    void boardScopeSendsOnce();
    void noOnQuestionSendsNothing();
    void noSelectionAsksNothing();
};

void TestOntBulkActions::script_data()
{
    QTest::addColumn<OntBulkAction>("action");
    QTest::addColumn<QString>("pon");
    QTest::addColumn<QString>("fsp");
    QTest::addColumn<QByteArray>("expected");

    // fsp 0/1/3 splits into 0/1 for the interface line and port 3 for the ont commands. The ONT
    // number 5 from the row appears only in the single-ONT actions, while port actions use all
    // instead.
    QTest::newRow("reset one 0/1/3 ont 5 gpon")
        << OntBulkAction::ResetOne << "gpon"
        << "0/1/3" << QByteArray("interface gpon 0/1\r\nont reset 3 5\r\ny\r\nquit\r\n");
    QTest::newRow("restore one epon")
        << OntBulkAction::RestoreOne << "epon"
        << "0/1/3"
        << QByteArray("interface epon 0/1\r\nont factory-setting-restore 3 5\r\ny\r\nquit\r\n");
    QTest::newRow("reset port") << OntBulkAction::ResetPort << "gpon"
                                << "0/1/3"
                                << QByteArray(
                                       "interface gpon 0/1\r\nont reset 3 all\r\ny\r\nquit\r\n");
    QTest::newRow("restore port")
        << OntBulkAction::RestorePort << "gpon"
        << "0/1/3"
        << QByteArray("interface gpon 0/1\r\nont factory-setting-restore 3 all\r\ny\r\nquit\r\n");
    // Delete actions first undo the service ports of the port, followed by an empty line and y,
    // before entering the interface.
    QTest::newRow("delete port epon 0/1/3")
        << OntBulkAction::DeletePort << "epon"
        << "0/1/3"
        << QByteArray(
               "undo service-port port 0/1/3\r\n\r\ny\r\ninterface epon 0/1\r\nont delete 3 all\r\n"
               "y\r\nquit\r\n");
    // Board actions keep only frame and slot 0/2 of 0/2/7 and ignore port 7. The command repeats
    // for ports 0 through 15, each answered with y, inside one interface block; these sixteen
    // repeats are what the board test below counts.
    QTest::newRow("reset board 0/2/7 gpon")
        << OntBulkAction::ResetBoard << "gpon"
        << "0/2/7"
        << QByteArray(
               "interface gpon 0/2\r\nont reset 0 all\r\ny\r\nont reset 1 all\r\ny\r\nont reset 2 "
               "all\r\n"
               "y\r\nont reset 3 all\r\ny\r\nont reset 4 all\r\ny\r\nont reset 5 all\r\ny\r\n"
               "ont reset 6 all\r\ny\r\nont reset 7 all\r\ny\r\nont reset 8 all\r\ny\r\nont reset "
               "9 all\r\n"
               "y\r\nont reset 10 all\r\ny\r\nont reset 11 all\r\ny\r\nont reset 12 all\r\n"
               "y\r\nont reset 13 all\r\ny\r\nont reset 14 all\r\ny\r\nont reset 15 all\r\n"
               "y\r\nquit\r\n");
    QTest::newRow("restore board 0/2/7 epon")
        << OntBulkAction::RestoreBoard << "epon"
        << "0/2/7"
        << QByteArray("interface epon 0/2\r\nont factory-setting-restore 0 all\r\ny\r\nont "
                      "factory-setting-restore 1 all\r\n"
                      "y\r\nont factory-setting-restore 2 all\r\ny\r\nont factory-setting-restore "
                      "3 all\r\n"
                      "y\r\nont factory-setting-restore 4 all\r\ny\r\nont factory-setting-restore "
                      "5 all\r\n"
                      "y\r\nont factory-setting-restore 6 all\r\ny\r\nont factory-setting-restore "
                      "7 all\r\n"
                      "y\r\nont factory-setting-restore 8 all\r\ny\r\nont factory-setting-restore "
                      "9 all\r\n"
                      "y\r\nont factory-setting-restore 10 all\r\ny\r\nont factory-setting-restore "
                      "11 all\r\n"
                      "y\r\nont factory-setting-restore 12 all\r\ny\r\nont factory-setting-restore "
                      "13 all\r\n"
                      "y\r\nont factory-setting-restore 14 all\r\ny\r\nont factory-setting-restore "
                      "15 all\r\n"
                      "y\r\nquit\r\n");
    // Board delete undoes the service ports for the whole board 0/2 rather than for a single port.
    QTest::newRow("delete board 0/2/7 gpon")
        << OntBulkAction::DeleteBoard << "gpon"
        << "0/2/7"
        << QByteArray(
               "undo service-port board 0/2\r\n\r\ny\r\ninterface gpon 0/2\r\nont delete 0 all\r\n"
               "y\r\nont delete 1 all\r\ny\r\nont delete 2 all\r\ny\r\nont delete 3 all\r\n"
               "y\r\nont delete 4 all\r\ny\r\nont delete 5 all\r\ny\r\nont delete 6 all\r\n"
               "y\r\nont delete 7 all\r\ny\r\nont delete 8 all\r\ny\r\nont delete 9 all\r\n"
               "y\r\nont delete 10 all\r\ny\r\nont delete 11 all\r\ny\r\nont delete 12 all\r\n"
               "y\r\nont delete 13 all\r\ny\r\nont delete 14 all\r\ny\r\nont delete 15 all\r\n"
               "y\r\nquit\r\n");
}

void TestOntBulkActions::script()
{
    QFETCH(OntBulkAction, action);
    QFETCH(QString, pon);
    QFETCH(QString, fsp);
    QFETCH(QByteArray, expected);
    // The ONT number and serial are fixed and only fsp varies per row; toGbk turns the script into
    // the bytes compared with expected.
    const operations::SelectedOnt row{fsp, QStringLiteral("5"), QStringLiteral("SN1")};
    QCOMPARE(base::toGbk(ontBulkScript(action, pon, row)), expected);
}

void TestOntBulkActions::texts_data()
{
    QTest::addColumn<OntBulkAction>("action");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message");

    // Board rows name only 0/1, the frame and slot of the selected 0/1/3, and their questions name
    // no location at all. Every log text starts with three spaces, which come right after the
    // 08:05:09 prefix in the logged line checked in texts().
    QTest::newRow("reset one") << OntBulkAction::ResetOne
                               << "确实要重启 框/槽/端口：0/1/3 编号：5\r\n序列号：SN1  的ONT设备？"
                               << "   复位ONT命令已发送，编号：5序列号：SN1"
                               << "复位命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("restore one")
        << OntBulkAction::RestoreOne
        << "确实要将 框/槽/端口：0/1/3 编号：5\r\n序列号：SN1  的ONT恢复出厂设置？"
        << "   ONT恢复出厂设置命令已发送，编号：5序列号：SN1"
        << "ONT恢复出厂设置命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("reset port") << OntBulkAction::ResetPort
                                << "确实要批量重启 框/槽/端口：0/1/3 下的所有ONT设备？"
                                << "   重启ONT命令已发送，重启 框/槽/端口：0/1/3 下的所有ONT设备"
                                << "重启命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("restore port")
        << OntBulkAction::RestorePort << "确实要将 框/槽/端口：0/1/3 下的所有ONT恢复出厂设置？"
        << "   ONT恢复出厂设置命令已发送，恢复 框/槽/端口：0/1/3 下的所有ONT设备"
        << "ONT恢复出厂设置命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("delete port")
        << OntBulkAction::DeletePort << "确实要批量删除 框/槽/端口：0/1/3 下的所有ONT及业务虚端口？"
        << "   删除ONT命令已发送，删除 框/槽/端口：0/1/3 下的所有ONT及业务虚端口"
        << "删除命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("reset board") << OntBulkAction::ResetBoard
                                 << "确实要批量重启该业务板下的所有ONT设备？"
                                 << "   重启ONT命令已发送，重启 该业务板：0/1 下的所有ONT设备"
                                 << "重启命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("restore board")
        << OntBulkAction::RestoreBoard << "确实要将该业务板下的所有ONT恢复出厂设置？"
        << "   ONT恢复出厂设置命令已发送，恢复 该业务板：0/1 下的所有ONT设备"
        << "ONT恢复出厂设置命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("delete board")
        << OntBulkAction::DeleteBoard << "确实要批量删除该业务板下的所有ONT及业务虚端口？"
        << "   删除ONT命令已发送，删除 该业务板：0/1 下的所有ONT及业务虚端口"
        << "删除命令已发送，请等待程序执行完毕后重新查询以更新列表！";
}

// The whole flow per member: question, PON question, one send, log, message.
void TestOntBulkActions::texts()
{
    QFETCH(OntBulkAction, action);
    QFETCH(QString, question);
    QFETCH(QString, log);
    QFETCH(QString, message);

    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("SN1")};
    // Two Yes answers are queued: the first confirms the action and the second answers the PON
    // question, so the gpon script is the one sent.
    t.questions.answer(Answer::Yes);
    t.questions.answer(Answer::Yes);
    auto ctx = t.ctx();
    QVERIFY(runOntBulkAction(ctx, view, action));

    QCOMPARE(t.questions.texts(),
             (QStringList{question, QStringLiteral("GPON选是，EPON选否"), message}));
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::YesNo);
    QCOMPARE(t.channel.sent().size(), 1);
    // The flow must send exactly what ontBulkScript builds for the selected ONT, so the script()
    // coverage carries over to the real send.
    QCOMPARE(t.channel.last(), ontBulkScript(action, QStringLiteral("gpon"), *view.ont));
    QCOMPARE(t.logLines(), QStringList{QStringLiteral("08:05:09") + log});
}

void TestOntBulkActions::boardScopeSendsOnce()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont =
        operations::SelectedOnt{QStringLiteral("0/2/7"), QStringLiteral("1"), QStringLiteral("SN")};
    t.questions.answer(Answer::Yes);
    // No on the PON question selects epon, as the interface line checked below shows.
    t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    QVERIFY(runOntBulkAction(ctx, view, OntBulkAction::DeleteBoard));
    QCOMPARE(t.channel.sent().size(), 1);
    const QString s = t.channel.last();
    QVERIFY(s.startsWith(
        QStringLiteral("undo service-port board 0/2\r\n\r\ny\r\ninterface epon 0/2\r\n")));
    // A whole board still goes out as one send, with a single interface block and sixteen delete
    // commands for ports 0 to 15, even though the selected port is 7.
    QCOMPARE(s.count(QStringLiteral("interface ")), 1);
    QCOMPARE(s.count(QStringLiteral("ont delete ")), 16);
    QVERIFY(s.endsWith(QStringLiteral("ont delete 15 all\r\ny\r\nquit\r\n")));
}

void TestOntBulkActions::noOnQuestionSendsNothing()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("SN1")};
    // No on the first confirmation is the only answer queued; one shown dialog proves the PON
    // question is never asked.
    t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    QVERIFY(!runOntBulkAction(ctx, view, OntBulkAction::DeletePort));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    QCOMPARE(t.questions.shown().size(), 1);
}

void TestOntBulkActions::noSelectionAsksNothing()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    // With no selected ONT on the view, the action returns false before any dialog, send or log.
    QVERIFY(!runOntBulkAction(ctx, view, OntBulkAction::ResetBoard));
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

QTEST_GUILESS_MAIN(TestOntBulkActions)
#include "tst_ontbulkactions.moc"

/*
 * Tests single-board operations on slot 0/3, enabling all ports' auto discovery on a board, and
 * confirming all boards. boardScript builds each operation's script; runBoardOperation asks a
 * Yes/No question and, on Yes, sends that script and logs it. confirmAllBoards sends one fixed
 * command without asking. enableAutoDiscovery asks up to two questions, whether to go ahead and
 * then GPON or EPON, before one send covering ports 0 to 15.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/BoardOperations.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

// The metatype declaration lets BoardOperation serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(olt::maintenance::BoardOperation)

class TestBoardOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void member_data();
    void member();
    void noSendsNothing();
    void confirmAll();
    void autoDiscovery();
    void autoDiscoveryEpon();
    void autoDiscoveryNoSendsNothing();
};

void TestBoardOperations::member_data()
{
    QTest::addColumn<BoardOperation>("operation");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("log");

    // Confirm and power-on are single commands; delete, reset and power-off each add a "y" line
    // after the command.
    QTest::newRow("confirm") << BoardOperation::Confirm << "确实要确认该单板？"
                             << QByteArray("board confirm 0/3\r\n") << "   业务板确认0/3";
    QTest::newRow("delete") << BoardOperation::Delete << "确实要删除该单板？"
                            << QByteArray("board delete 0/3\r\ny\r\n") << "   业务板删除0/3";
    QTest::newRow("reset") << BoardOperation::Reset << "确实要复位单板？"
                           << QByteArray("board reset 0/3\r\ny\r\n") << "   业务板复位0/3";
    QTest::newRow("power off 0/3")
        << BoardOperation::PowerOff
        << "该单板有业务正在运行, 关断电源会导致单板业务中断,确定要关断单板吗？"
        << QByteArray("board power-off 0/3\r\ny\r\n") << "   业务板断电0/3";
    QTest::newRow("power on") << BoardOperation::PowerOn << "确实要将该单板上电？"
                              << QByteArray("board power-on 0/3\r\n") << "   业务板上电0/3";
}

void TestBoardOperations::member()
{
    QFETCH(BoardOperation, operation);
    QFETCH(QString, question);
    QFETCH(QByteArray, script);
    QFETCH(QString, log);

    // The script is checked on its own first, then again as sent through the flow, so a wrong
    // script shows apart from a wrong flow.
    QCOMPARE(base::toGbk(boardScript(operation, QStringLiteral("0/3"))), script);

    test::TestContext t;
    // A single Yes is queued because each operation shows exactly one question.
    t.questions.answer(Answer::Yes);
    auto ctx = t.ctx();
    QVERIFY(runBoardOperation(ctx, operation, QStringLiteral("0/3")));
    QCOMPARE(t.questions.texts(), QStringList{question});
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::YesNo);
    QCOMPARE(base::toGbk(t.channel.last()), script);
    // The log line is the time text followed by the row's text, which begins with three spaces.
    QCOMPARE(t.logLines(), QStringList{QStringLiteral("08:05:09") + log});
}

void TestBoardOperations::noSendsNothing()
{
    test::TestContext t;
    t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    // Answering No makes the flow return false with nothing sent and nothing logged.
    QVERIFY(!runBoardOperation(ctx, BoardOperation::Delete, QStringLiteral("0/3")));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

void TestBoardOperations::confirmAll()
{
    test::TestContext t;
    auto ctx = t.ctx();
    confirmAllBoards(ctx);
    // No slot is given: the same command for frame 0 is sent with no question and no log line.
    QCOMPARE(t.channel.sent(), QStringList{"board confirm 0\r\n"});
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

void TestBoardOperations::autoDiscovery()
{
    // Sixteen port lines, 0 to 15, then an empty line before quit.
    const QByteArray expected = "interface gpon 0/1\r\n"
                                "port 0 ont-auto-find enable\r\nport 1 ont-auto-find enable\r\n"
                                "port 2 ont-auto-find enable\r\nport 3 ont-auto-find enable\r\n"
                                "port 4 ont-auto-find enable\r\nport 5 ont-auto-find enable\r\n"
                                "port 6 ont-auto-find enable\r\nport 7 ont-auto-find enable\r\n"
                                "port 8 ont-auto-find enable\r\nport 9 ont-auto-find enable\r\n"
                                "port 10 ont-auto-find enable\r\nport 11 ont-auto-find enable\r\n"
                                "port 12 ont-auto-find enable\r\nport 13 ont-auto-find enable\r\n"
                                "port 14 ont-auto-find enable\r\nport 15 ont-auto-find enable\r\n"
                                "\r\nquit\r\n";
    test::TestContext t;
    // Two answers are queued: the first agrees to go ahead, the second picks GPON, since Yes means
    // GPON and No means EPON.
    t.questions.answer(Answer::Yes);
    t.questions.answer(Answer::Yes);
    auto ctx = t.ctx();
    QVERIFY(enableAutoDiscovery(ctx, QStringLiteral("0/1")));
    // All sixteen ports go out in a single send, not one per port.
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QCOMPARE(t.questions.texts(),
             (QStringList{"确实要开启业务板所有端口发现吗？", "GPON选是，EPON选否"}));
    QCOMPARE(t.logLines(), QStringList{"08:05:09   开启0/1业务板所有端口发现！"});
}

void TestBoardOperations::autoDiscoveryEpon()
{
    // The technology text goes straight into the interface line; only the start is checked here,
    // the full port list being covered for GPON above.
    QVERIFY(
        autoDiscoveryScript(QStringLiteral("epon"), QStringLiteral("0/4"))
            .startsWith(QStringLiteral("interface epon 0/4\r\nport 0 ont-auto-find enable\r\n")));
}

void TestBoardOperations::autoDiscoveryNoSendsNothing()
{
    test::TestContext t;
    t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    // No at the first question stops the flow, so the GPON/EPON question never appears and exactly
    // one question is shown.
    QVERIFY(!enableAutoDiscovery(ctx, QStringLiteral("0/1")));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    QCOMPARE(t.questions.shown().size(), 1);
}

QTEST_GUILESS_MAIN(TestBoardOperations)
#include "tst_boardoperations.moc"

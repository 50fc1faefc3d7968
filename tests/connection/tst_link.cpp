#include "base/EventHold.h"
#include "base/Gbk.h"
#include "connection/ConnectionTest.h"
#include "connection/LinkActions.h"
#include "connection/LoginTexts.h"
#include "connection/OltLink.h"
#include "support/LoopbackPeer.h"
#include "support/TestContext.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace olt;

namespace {
using Peer = olt::test::LoopbackPeer;
using olt::test::closedPort;
} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectReadsStoredAddressAndPort()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        connection::OltLink link(t.settings);
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(peer.socket);
        QVERIFY(link.send(QStringLiteral("display version\r\n中文")));
        QTRY_COMPARE(peer.received,
                     QByteArray("display version\r\n") + base::toGbk(QStringLiteral("中文")));
    }

    void receivedBytesArriveAsChunks()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        connection::OltLink link(t.settings);
        QSignalSpy chunks(&link, &connection::OltLink::chunkReceived);
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(peer.socket);
        peer.socket->write(connection::login::kUserNamePrompt);
        QTRY_COMPARE(chunks.size(), 1);
        QCOMPARE(chunks.first().first().toByteArray(), connection::login::kUserNamePrompt);
    }

    // The timeout notice asks for a connect from inside the socket's data
    // event: nothing may block there, and two requests are one connect.
    void requestedConnectRunsAfterTheCurrentEvent()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        connection::OltLink link(t.settings);
        QSignalSpy connects(&link, &connection::OltLink::connected);
        link.requestConnect();
        link.requestConnect();
        QCOMPARE(connects.size(), 0);
        QTRY_COMPARE(connects.size(), 1);
        QTest::qWait(50);
        QCOMPARE(connects.size(), 1);
        QTRY_VERIFY(peer.socket);
    }

    // While a box holds events, chunks and the connection notices wait, in
    // the order they came, until it has closed.
    void chunksAndNoticesWaitWhileHeld()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        base::EventHold &hold = t.questions.eventHold();
        connection::OltLink link(t.settings);
        link.setEventHold(&hold);
        QStringList seen;
        connect(&link, &connection::OltLink::connected, this, [&] { seen << "connected"; });
        connect(&link, &connection::OltLink::chunkReceived, this,
                [&](const QByteArray &chunk) { seen << QString::fromLatin1(chunk); });
        connect(&link, &connection::OltLink::disconnected, this, [&] { seen << "disconnected"; });
        {
            base::EventHold::Guard box(hold);
            QVERIFY(link.connectToOlt());
            QTRY_VERIFY(peer.socket);
            peer.socket->write("first");
            QTRY_COMPARE(hold.waiting(), 2);
            peer.socket->write("second");
            QTRY_COMPARE(hold.waiting(), 3);
            peer.socket->disconnectFromHost();
            QTRY_COMPARE(hold.waiting(), 4);
            QVERIFY(seen.isEmpty());
        }
        QVERIFY(seen.isEmpty()); // not inside the code that closed the box
        QTRY_COMPARE(seen, (QStringList{"connected", "first", "second", "disconnected"}));
    }

    void failedConnectsReturnFalseAndSendFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::newRow("closed port") << "127.0.0.1" << QString::number(closedPort());
        QTest::newRow("empty port") << "127.0.0.1"
                                    << "";
        QTest::newRow("non-numeric port") << "127.0.0.1"
                                          << "telnet";
        QTest::newRow("empty address") << ""
                                       << "23";
    }
    void failedConnectsReturnFalseAndSendFails()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        test::TestContext t;
        t.settings.write("OLT", "IP地址", address);
        t.settings.write("OLT", "端口", port);
        connection::OltLink link(t.settings);
        QVERIFY(!link.connectToOlt());
        QVERIFY(!link.send(QStringLiteral("x\r\n")));
    }

    void reconnectReplacesTheOldConnection()
    {
        test::TestContext t;
        Peer first;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", first.port());
        connection::OltLink link(t.settings);
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(first.socket);
        Peer second;
        t.settings.write("OLT", "端口", second.port());
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(second.socket);
        QTRY_COMPARE(first.socket->state(), QAbstractSocket::UnconnectedState);
        link.send(QStringLiteral("a\r\n"));
        QTRY_COMPARE(second.received, QByteArray("a\r\n"));
        QVERIFY(first.received.isEmpty());
    }

    void disconnectSendsLogoutAndLogs()
    {
        test::TestContext t;
        auto ctx = t.ctx();
        connection::disconnectFromOlt(ctx);
        QCOMPARE(t.channel.sent(), QStringList({"quit\r\nquit\r\ny\r\n"}));
        QCOMPARE(t.logLines(), QStringList({"08:05:09   手动与OLT断开连接！"}));
        QVERIFY(t.questions.shown().isEmpty());
    }

    void disconnectRefusedWhileReconnectIsOn()
    {
        test::TestContext t;
        t.settings.write("OLT", "自动重连", "真");
        t.questions.answer(base::Answer::Ok);
        auto ctx = t.ctx();
        connection::disconnectFromOlt(ctx);
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text,
                 QStringLiteral("您已开启超时自动重连功能，此功能无效，请关闭后再试！"));
        QCOMPARE(t.questions.shown().first().title, QString());
        QCOMPARE(t.questions.shown().first().icon, base::Icon::None);
    }

    void customCommandSendsLineAndLogs()
    {
        test::TestContext t;
        auto ctx = t.ctx();
        connection::runCustomCommand(ctx, QStringLiteral("display board 0\ndisplay version"));
        QCOMPARE(t.channel.sent(), QStringList({"display board 0\ndisplay version\r\n"}));
        QCOMPARE(t.logLines().size(), 1);
        QVERIFY(t.logLines().first().startsWith("08:05:09   执行一次自定义命令！ display board 0"));
    }

    void consoleScripts()
    {
        QCOMPARE(connection::helpRequestScript("display ont"), QStringLiteral("display ont?"));
        QCOMPARE(connection::interruptScript(), QStringLiteral("Q\r\n"));
        QCOMPARE(connection::idleTimeoutScript("120"), QStringLiteral("idle-timeout 120\r\n"));
        QCOMPARE(connection::idleTimeoutScript(""), QStringLiteral("idle-timeout \r\n"));
    }

    void connectionTestReactsOnlyToWholeChunks_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("prompt") << connection::login::kUserNamePrompt
                                << QByteArray("root\r\npa ss\r\n\r\n\r\n\r\n") << QString();
        QTest::newRow("prompt with banner")
            << QByteArray("Welcome\r\n") + connection::login::kUserNamePrompt << QByteArray()
            << QString();
        QTest::newRow("banner") << connection::login::kDeviceBanner
                                << QByteArray("quit\r\ny\r\n\r\n\r\n")
                                << QStringLiteral("测试连接成功！");
        QTest::newRow("failure") << connection::login::kLoginFailure << QByteArray()
                                 << QStringLiteral("用户名或密码不正确！");
        QTest::newRow("failure with more") << connection::login::kLoginFailure + "\r\n"
                                           << QByteArray() << QString();
    }
    void connectionTestReactsOnlyToWholeChunks()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        test::TestContext t;
        if (!message.isEmpty())
            t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        Peer peer;
        QVERIFY(test.start("127.0.0.1", peer.port(), "root", "pa ss"));
        QCOMPARE(test.react(chunk), answer);
        QCOMPARE(t.questions.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        if (message == QStringLiteral("测试连接成功！")) {
            QCOMPARE(t.questions.shown().first().icon, base::Icon::Information);
            QCOMPARE(t.questions.shown().first().title, QString());
        } else if (!message.isEmpty()) {
            QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
            QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
        }
    }

    void connectionTestFailsOnClosedPort()
    {
        test::TestContext t;
        t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        QVERIFY(!test.start("127.0.0.1", QString::number(closedPort()), "root", "x"));
        QCOMPARE(t.questions.texts(), QStringList({"IP地址或端口不正确！"}));
        QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
    }

    void loginTimeoutSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("ms");
        QTest::newRow("missing") << QString() << 20000;
        QTest::newRow("seconds") << "5" << 5000;
        QTest::newRow("fraction") << "0.25" << 250;
        QTest::newRow("zero") << "0" << 20000;
        QTest::newRow("negative") << "-3" << 20000;
        QTest::newRow("not a number") << "abc" << 20000;
    }
    void loginTimeoutSetting()
    {
        QFETCH(QString, stored);
        QFETCH(int, ms);
        test::TestContext t;
        if (!stored.isNull())
            t.settings.write("OLT", "登录超时", stored);
        QCOMPARE(connection::OltLink::loginTimeoutMs(t.settings), ms);
    }

    // A peer that accepts and never speaks: after the login time-out the
    // link says so and is closed; one that prompts in time is kept.
    void peerThatNeverPromptsIsGivenUp_data()
    {
        QTest::addColumn<bool>("prompts");
        QTest::newRow("silent") << false;
        QTest::newRow("prompt cut in two") << true;
    }
    void peerThatNeverPromptsIsGivenUp()
    {
        QFETCH(bool, prompts);
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        t.settings.write("OLT", "登录超时", "0.3");
        connection::OltLink link(t.settings);
        QSignalSpy missing(&link, &connection::OltLink::loginPromptMissing);
        QSignalSpy gone(&link, &connection::OltLink::disconnected);
        QVERIFY(link.connectToOlt());
        QVERIFY(link.loginTimer().isActive());
        QTRY_VERIFY(peer.socket);
        if (prompts) {
            const QByteArray &prompt = connection::login::kUserNamePrompt;
            peer.socket->write(prompt.left(5));
            peer.socket->flush();
            QTest::qWait(50);
            peer.socket->write(prompt.mid(5));
            QTRY_VERIFY(!link.loginTimer().isActive());
            QTest::qWait(600);
            QCOMPARE(missing.size(), 0);
            QVERIFY(link.send(QStringLiteral("x")));
            return;
        }
        QTRY_COMPARE(missing.size(), 1);
        QVERIFY(!link.send(QStringLiteral("x")));
        QCOMPARE(peer.received, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"

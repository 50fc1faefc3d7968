#include "base/EventHold.h"
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "connection/ConnectionTest.h"
#include "connection/LinkActions.h"
#include "connection/LoginTexts.h"
#include "connection/OltLink.h"
#include "support/LoopbackPeer.h"
#include "support/QueuedWork.h"
#include "support/TestContext.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#ifndef Q_OS_WIN
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace olt;

namespace {
using Peer = olt::test::LoopbackPeer;
using olt::test::closedPort;

#ifndef Q_OS_WIN
// A listener on 127.0.0.1 whose queue is full: a further connect is not
// answered and waits (the kernel drops its SYN). Windows refuses such a
// connect at once instead, so there is no such peer there.
struct UnansweringPeer
{
    // Stays -1 if socket() fails; the destructor closes the descriptor only when it is not
    // negative.
    int fd = -1;
    // Stays 0 unless every setup step succeeded, so a test can check it before relying on the
    // peer.
    quint16 port = 0;
    // The one connection that fills the listen queue; it is never accepted, and it must live as
    // long as the peer so that later connects keep waiting.
    QTcpSocket filler;

    UnansweringPeer()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Value-initialised, so sin_port is 0 and bind picks a free port, which getsockname then
        // writes back into address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(0x7f000001u); // 127.0.0.1
        socklen_t length = sizeof address;
        auto *any = reinterpret_cast<sockaddr *>(&address);
        // The backlog of 0 lets the filler's single connection fill the queue; if any call fails,
        // the constructor returns with port still 0.
        if (fd < 0 || ::bind(fd, any, length) != 0 || ::listen(fd, 0) != 0 ||
            ::getsockname(fd, any, &length) != 0)
            return;
        filler.connectToHost(QHostAddress::LocalHost, ntohs(address.sin_port));
        // Blocks for up to 5000 ms; only a completed filler connect publishes the port.
        if (filler.waitForConnected(5000))
            port = ntohs(address.sin_port);
    }
    ~UnansweringPeer()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
#endif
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
        // The port is written as a number here, while the failure rows further down write it as a
        // string; the link reads either from settings.
        t.settings.write("OLT", "端口", peer.port());
        connection::OltLink link(t.settings);
        QVERIFY(link.connectToOlt());
        // connectToOlt returns before the TCP connection exists, so the test waits for the peer to
        // accept it.
        QTRY_VERIFY(peer.socket);
        // send returns true only on a live connection; ASCII goes out as it is and the Chinese
        // text as its GBK bytes, as the expected value shows.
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
        // A single write from the peer arrives as exactly one chunkReceived, whose first argument
        // carries the bytes unchanged.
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
        // Neither request connects synchronously; the connect runs only once the event loop is
        // reached.
        QCOMPARE(connects.size(), 0);
        QTRY_COMPARE(connects.size(), 1);
        // a second connect, queued beside the first, would have come by now
        QVERIFY(test::runQueuedWork());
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
        // The hold comes from the fake questions, so the box guarded below is the same one the
        // link's notices wait behind.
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
            // Two events wait: the connected notice and the "first" chunk. "second" makes it 3,
            // and the peer's disconnect adds the fourth.
            QTRY_COMPARE(hold.waiting(), 2);
            peer.socket->write("second");
            QTRY_COMPARE(hold.waiting(), 3);
            peer.socket->disconnectFromHost();
            QTRY_COMPARE(hold.waiting(), 4);
            QVERIFY(seen.isEmpty());
        }
        // Leaving the guard's scope does not deliver the held events inside the guard's
        // destructor; they come on later event-loop passes.
        QVERIFY(seen.isEmpty()); // not inside the code that closed the box
        QTRY_COMPARE(seen, (QStringList{"connected", "first", "second", "disconnected"}));
    }

    void failedConnectsReturnFalseAndSendFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        // Only the closed-port row starts an attempt whose failure arrives later; an empty or
        // non-numeric port or an empty address makes connectToOlt return false at once.
        QTest::addColumn<bool>("starts"); // the attempt starts and fails later
        QTest::newRow("closed port") << "127.0.0.1" << QString::number(closedPort()) << true;
        QTest::newRow("empty port") << "127.0.0.1"
                                    << "" << false;
        QTest::newRow("non-numeric port") << "127.0.0.1"
                                          << "telnet" << false;
        QTest::newRow("empty address") << ""
                                       << "23" << false;
    }
    void failedConnectsReturnFalseAndSendFails()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, starts);
        test::TestContext t;
        t.settings.write("OLT", "IP地址", address);
        t.settings.write("OLT", "端口", port);
        connection::OltLink link(t.settings);
        QSignalSpy failed(&link, &connection::OltLink::connectFailed);
        QSignalSpy connected(&link, &connection::OltLink::connected);
        QCOMPARE(link.connectToOlt(), starts);
        if (starts)
            QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(connected.size(), 0);
        // After either kind of failure no connection exists, so send refuses.
        QVERIFY(!link.send(QStringLiteral("x\r\n")));
    }

    // An OLT that does not answer the connect does not hold the window: the
    // event loop runs on while the attempt waits.
    void connectDoesNotWaitForTheNetwork()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows answers a connect to a full listen queue with a reset: no unanswering "
              "peer on 127.0.0.1");
#else
        UnansweringPeer peer;
        // A port of 0 means the unanswering peer could not be set up; failing here stops the test
        // before it relies on that peer.
        QVERIFY(peer.port != 0);
        test::TestContext t;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", QString::number(peer.port));
        connection::OltLink link(t.settings);
        QSignalSpy failed(&link, &connection::OltLink::connectFailed);
        QSignalSpy connected(&link, &connection::OltLink::connected);
        bool ran = false;
        // A zero-time single shot runs only when the event loop next runs, so it shows whether
        // connectToOlt blocked.
        QTimer::singleShot(0, this, [&] { ran = true; });
        QVERIFY(link.connectToOlt());
        // Still false: connectToOlt returned without running the event loop, even though the
        // connect waits.
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
        QCOMPARE(connected.size(), 0);
        QCOMPARE(failed.size(), 0);
        // While the connect waits, neither signal has fired and send refuses, because no
        // connection exists yet.
        QVERIFY(!link.send(QStringLiteral("x\r\n")));
#endif
    }

    // The tick's connect-and-resend: the script goes once the link is up,
    // after the connect notice; a connect that cannot start drops it.
    void connectThenSendsOnceConnected()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        connection::OltLink link(t.settings);
        QStringList seen;
        connect(&link, &connection::OltLink::connected, this, [&] { seen << "connected"; });
        QVERIFY(link.connectThen([&] {
            seen << "then";
            QVERIFY(link.send(QStringLiteral("display ont autofind all\r\n")));
        }));
        // The callback does not run inside connectThen; it waits for the connection and comes
        // after the connected notice.
        QVERIFY(seen.isEmpty());
        QTRY_COMPARE(seen, (QStringList{"connected", "then"}));
        QTRY_COMPARE(peer.received, QByteArray("display ont autofind all\r\n"));

        // An empty stored port keeps the connect from starting: connectThen returns false and
        // discards the callback without running it.
        t.settings.write("OLT", "端口", "");
        bool dropped = true;
        QVERIFY(!link.connectThen([&] { dropped = false; }));
        QVERIFY(dropped);
    }

    // A refused login is not tried again by an unattended connect (the tick's
    // or the timeout notice's) until the stored login changes; the
    // operator's own connect always tries.
    void refusedTelnetLoginIsNotRetriedUnattended()
    {
        test::TestContext t;
        Peer peer;
        // Counts the TCP connections the peer accepts, which shows whether a later call reached
        // the network at all.
        QSignalSpy accepted(&peer.server, &QTcpServer::newConnection);
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        // Stored encoded, as the program keeps passwords in its settings.
        t.settings.write("OLT", "密码", base::password::encode(QStringLiteral("wrong")));
        connection::OltLink link(t.settings);
        QSignalSpy chunks(&link, &connection::OltLink::chunkReceived);
        QSignalSpy gone(&link, &connection::OltLink::disconnected);
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(peer.socket);
        peer.socket->write(connection::login::kUserNamePrompt);
        QTRY_COMPARE(chunks.size(), 1);
        // The peer asks for the user name, then answers with the login-failure text, and then
        // closes; the link records this as a refused login.
        peer.socket->write(connection::login::kLoginFailure);
        QTRY_COMPARE(chunks.size(), 2);
        peer.socket->disconnectFromHost();
        QTRY_COMPARE(gone.size(), 1);

        bool sent = false;
        link.requestConnect();
        // Both unattended paths refuse: requestConnect is dropped, and connectThen returns false
        // and never runs its callback.
        QVERIFY(!link.connectThen([&] { sent = true; }));
        bool later = false;
        QTimer::singleShot(0, this, [&] { later = true; });
        QTRY_VERIFY(later);
        // Still one accepted connection after an event-loop pass, so neither unattended request
        // opened a socket.
        QCOMPARE(accepted.size(), 1);
        QVERIFY(!sent);

        // The operator's connect tries despite the refusal: a second connection is accepted and is
        // refused again the same way.
        QVERIFY(link.connectToOlt());
        QTRY_COMPARE(accepted.size(), 2);
        peer.socket->write(connection::login::kUserNamePrompt);
        QTRY_COMPARE(chunks.size(), 3);
        peer.socket->write(connection::login::kLoginFailure);
        QTRY_COMPARE(chunks.size(), 4);
        peer.socket->disconnectFromHost();
        QTRY_COMPARE(gone.size(), 2);
        // The second refusal still blocks connectThen, because the stored login has not changed.
        QVERIFY(!link.connectThen([&] { sent = true; }));

        t.settings.write("OLT", "密码", base::password::encode(QStringLiteral("right")));
        // A new stored password lifts the block; the callback runs once the third connection is
        // up, although this peer sends no prompt.
        QVERIFY(link.connectThen([&] { sent = true; }));
        QTRY_VERIFY(sent);
        QCOMPARE(accepted.size(), 3);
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
        // The first connection is closed by the reconnect, and the next send reaches only the
        // second peer.
        QTRY_COMPARE(first.socket->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(link.send(QStringLiteral("a\r\n")));
        QTRY_COMPARE(second.received, QByteArray("a\r\n"));
        QVERIFY(first.received.isEmpty());
    }

    void disconnectSendsLogoutAndLogs()
    {
        test::TestContext t;
        auto ctx = t.ctx();
        connection::disconnectFromOlt(ctx);
        // The logout is a single send holding quit, quit and y, each ending in CRLF.
        QCOMPARE(t.channel.sent(), QStringList({"quit\r\nquit\r\ny\r\n"}));
        // The timestamp comes from the test context, so the log line can be compared exactly.
        QCOMPARE(t.logLines(), QStringList({"08:05:09   手动与OLT断开连接！"}));
        QVERIFY(t.questions.shown().isEmpty());
    }

    void disconnectRefusedWhileReconnectIsOn()
    {
        test::TestContext t;
        t.settings.write("OLT", "自动重连", "真");
        // The queued Ok answers the one box this refusal shows; without it the fake questions
        // would have nothing to reply with.
        t.questions.answer(base::Answer::Ok);
        auto ctx = t.ctx();
        connection::disconnectFromOlt(ctx);
        // With automatic reconnect on, nothing is sent or logged; only the box appears, with no
        // title and no icon.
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
        // The embedded newline is passed through as typed, and only CRLF is added at the end.
        QCOMPARE(t.channel.sent(), QStringList({"display board 0\ndisplay version\r\n"}));
        QCOMPARE(t.logLines().size(), 1);
        // Only the start is compared: the log line holds a fixed text and then the command.
        QVERIFY(t.logLines().first().startsWith("08:05:09   执行一次自定义命令！ display board 0"));
    }

    void consoleScripts()
    {
        QCOMPARE(connection::helpRequestScript("display ont"), QStringLiteral("display ont?"));
        // The help request has no line end, so the device shows the help after the typed text; the
        // interrupt and idle-timeout scripts each end in CRLF.
        QCOMPARE(connection::interruptScript(), QStringLiteral("Q\r\n"));
        QCOMPARE(connection::idleTimeoutScript("120"), QStringLiteral("idle-timeout 120\r\n"));
        // An empty value still yields the command with its trailing space and CRLF.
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
        // The failure text followed by anything else does not match: no answer and no box.
        QTest::newRow("failure with more") << connection::login::kLoginFailure + "\r\n"
                                           << QByteArray() << QString();
    }
    void connectionTestReactsOnlyToWholeChunks()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        test::TestContext t;
        // An answer is queued only for rows that expect a box, so an unexpected box finds nothing
        // to answer it.
        if (!message.isEmpty())
            t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        Peer peer;
        // start needs a port that accepts the connection; react is then driven directly with the
        // row's chunk.
        QVERIFY(test.start("127.0.0.1", peer.port(), "root", "pa ss"));
        QCOMPARE(test.react(chunk), answer);
        QCOMPARE(t.questions.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // Success shows an information box with no title; each failure shows an error box whose
        // title is checked against the Chinese text.
        if (message == QStringLiteral("测试连接成功！")) {
            QCOMPARE(t.questions.shown().first().icon, base::Icon::Information);
            QCOMPARE(t.questions.shown().first().title, QString());
        } else if (!message.isEmpty()) {
            QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
            QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
        }
    }

    // A login text cut into pieces is recognised once its pieces together
    // are exactly that text.
    void connectionTestJoinsTextsCutInPieces_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const QByteArray &prompt = connection::login::kUserNamePrompt;
        const QByteArray &banner = connection::login::kDeviceBanner;
        const QByteArray &failure = connection::login::kLoginFailure;
        const QByteArray credentials = "root\r\npa ss\r\n\r\n\r\n\r\n";
        QTest::newRow("prompt in two")
            << QList<QByteArray>{prompt.left(6), prompt.mid(6)} << credentials << QString();
        // Cut after the first byte and after the sixth: three pieces that together are exactly the
        // prompt.
        QTest::newRow("prompt in three")
            << QList<QByteArray>{prompt.left(1), prompt.mid(1, 5), prompt.mid(6)} << credentials
            << QString();
        QTest::newRow("banner in two")
            << QList<QByteArray>{banner.left(20), banner.mid(20)}
            << QByteArray("quit\r\ny\r\n\r\n\r\n") << QStringLiteral("测试连接成功！");
        QTest::newRow("failure in two") << QList<QByteArray>{failure.left(3), failure.mid(3)}
                                        << QByteArray() << QStringLiteral("用户名或密码不正确！");
        // The six bytes are dropped once "x\r\n" shows they were not the prompt, and the whole
        // prompt that follows is still recognised.
        QTest::newRow("a start that was not the prompt, then the prompt")
            << QList<QByteArray>{prompt.left(6), "x\r\n", prompt} << credentials << QString();
        // The pieces together are the prompt plus "x", which is not exactly the prompt, so nothing
        // is answered.
        QTest::newRow("the prompt's start, then other text")
            << QList<QByteArray>{prompt.left(6), prompt.mid(6) + "x"} << QByteArray() << QString();
    }
    void connectionTestJoinsTextsCutInPieces()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        test::TestContext t;
        if (!message.isEmpty())
            t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        Peer peer;
        QVERIFY(test.start("127.0.0.1", peer.port(), "root", "pa ss"));
        QByteArray answered;
        for (const QByteArray &chunk : chunks)
            answered += test.react(chunk);
        QCOMPARE(answered, answer);
        QCOMPARE(t.questions.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // The test keeps running while no box has been shown; each row that shows a box ends it.
        QCOMPARE(test.running(), message.isEmpty());
    }

    void connectionTestFailsOnClosedPort()
    {
        test::TestContext t;
        t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        QSignalSpy running(&test, &connection::ConnectionTest::runningChanged);
        QVERIFY(test.start("127.0.0.1", QString::number(closedPort()), "root", "x"));
        QTRY_COMPARE(t.questions.texts(), QStringList({"IP地址或端口不正确！"}));
        QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
        // runningChanged fires twice: once as the test starts and once as it ends with the error
        // box.
        QCOMPARE(running.size(), 2);
        QVERIFY(!test.running());
    }

    void connectionTestRefusesABadPortAtOnce()
    {
        test::TestContext t;
        t.questions.answer(base::Answer::Ok);
        connection::ConnectionTest test(t.questions);
        // A non-numeric port is refused synchronously: start returns false and the error box has
        // already been shown.
        QVERIFY(!test.start("127.0.0.1", "telnet", "root", "x"));
        QCOMPARE(t.questions.texts(), QStringList({"IP地址或端口不正确！"}));
        QVERIFY(!test.running());
    }

    void loginTimeoutSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("ms");
        // Missing, zero, negative and non-numeric values all fall back to 20000 ms.
        QTest::newRow("missing") << QString() << 20000;
        QTest::newRow("seconds") << "5" << 5000;
        // The value is in seconds and may be fractional: "0.25" gives 250 ms.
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

    // The login time-out covers the whole login: a peer that never prompts,
    // or prompts and never reaches the configuration prompt, is given up;
    // one that logs in in time is kept, its texts cut anywhere.
    void loginThatNeverFinishesIsGivenUp_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("outcome");
        const QByteArray &prompt = connection::login::kUserNamePrompt;
        // The login exchange up to and including the configuration prompt, which is what ends the
        // login.
        const QByteArray cli = "root\r\n>>User password:\r\n\r\nMA5680T>enable\r\n"
                               "MA5680T#config\r\nMA5680T(config)#";
        QTest::newRow("silent") << QList<QByteArray>{} << "no prompt";
        // cli.right(4) holds the last four bytes of the configuration prompt, so the login ends
        // only with the last piece.
        QTest::newRow("prompt cut in two, then the configuration prompt cut in two")
            << QList<QByteArray>{prompt.left(5), prompt.mid(5), cli.left(cli.size() - 4),
                                 cli.right(4)}
            << "kept";
        QTest::newRow("prompt, then silence") << QList<QByteArray>{prompt} << "incomplete";
        QTest::newRow("prompt and the password prompt, then silence")
            << QList<QByteArray>{prompt, "root\r\n>>User password:"} << "incomplete";
        // A refusal followed by a new user-name prompt starts no fresh login period; the time-out
        // still ends the login.
        QTest::newRow("refused, asked again, then silence")
            << QList<QByteArray>{prompt, connection::login::kLoginFailure, prompt} << "incomplete";
    }
    void loginThatNeverFinishesIsGivenUp()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, outcome);
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        // 0.3 seconds, that is 300 ms, so the failing rows end quickly.
        t.settings.write("OLT", "登录超时", "0.3");
        connection::OltLink link(t.settings);
        QSignalSpy missing(&link, &connection::OltLink::loginPromptMissing);
        QSignalSpy incomplete(&link, &connection::OltLink::loginIncomplete);
        QSignalSpy chunks(&link, &connection::OltLink::chunkReceived);
        QVERIFY(link.connectToOlt());
        // The login timer is already running before the test starts waiting for the peer's side of
        // the socket.
        QTRY_VERIFY(link.loginTimer().isActive());
        QTRY_VERIFY(peer.socket);
        for (const QByteArray &piece : pieces) {
            const qsizetype before = chunks.size();
            peer.socket->write(piece);
            // Each piece is awaited as its own chunk, so the link sees the texts cut exactly as
            // listed.
            QTRY_VERIFY(chunks.size() > before);
        }
        if (outcome == QStringLiteral("kept")) {
            QVERIFY(!link.loginTimer().isActive());
            // A finished login stops the timer and raises neither give-up signal.
            QCOMPARE(missing.size() + incomplete.size(), 0);
            QVERIFY(link.send(QStringLiteral("x")));
            QTRY_COMPARE(peer.received, QByteArray("x"));
            return;
        }
        // A silent peer raises loginPromptMissing; a login that began but never finished raises
        // loginIncomplete.
        QSignalSpy &told = outcome == QStringLiteral("no prompt") ? missing : incomplete;
        QTRY_COMPARE(told.size(), 1);
        QCOMPARE(missing.size() + incomplete.size(), 1);
        // After giving up the link refuses to send, and nothing reaches the peer.
        QVERIFY(!link.send(QStringLiteral("x")));
        QCOMPARE(peer.received, QByteArray());
    }

    // A box that holds the chunks back holds the login's answer too: the
    // time-out waits for it and then gives the OLT a whole period.
    void loginTimeOutWaitsForAHeldBox()
    {
        test::TestContext t;
        Peer peer;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", peer.port());
        // 200 ms, so the timer runs out while the box below is still open.
        t.settings.write("OLT", "登录超时", "0.2");
        base::EventHold &hold = t.questions.eventHold();
        connection::OltLink link(t.settings);
        link.setEventHold(&hold);
        QSignalSpy incomplete(&link, &connection::OltLink::loginIncomplete);
        QVERIFY(link.connectToOlt());
        QTRY_VERIFY(peer.socket);
        {
            base::EventHold::Guard box(hold);
            peer.socket->write(connection::login::kUserNamePrompt);
            QTRY_VERIFY(!link.loginTimer().isActive()); // ran out while the box showed
            QCOMPARE(incomplete.size(), 0);
        }
        // Once the box closes, the timer starts again for a whole period rather than firing at
        // once.
        QTRY_VERIFY(link.loginTimer().isActive());
        QCOMPARE(incomplete.size(), 0);
        // Only after that new period does loginIncomplete fire.
        QTRY_COMPARE(incomplete.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"

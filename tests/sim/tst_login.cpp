/*
 * Drives a Simulator over a real TCP connection through SimClient and checks the login dialogue:
 * prompt and banner arrive as single writes, a bad password discards the typed-ahead script and
 * asks again, three failures close the socket, and idle timeouts send a notice before
 * disconnecting. Each test builds its own Simulator, calls listen() before connecting a client to
 * its port, and waits on the client's received output rather than sleeping. SimOptions are filled
 * in before the Simulator is constructed to change credentials, pause length and idle time.
 */
#include "SimClient.h"

#include "sim/CliSession.h"
#include "sim/Simulator.h"
#include "support/WaitUntil.h"

#include <QtTest>

using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userNamePromptIsTheFirstChunk()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
        // chunks() keeps each received piece apart, so comparing the first one checks that the
        // prompt came together with its leading CR LF and was not merged with later output.
        QCOMPARE(client.chunks().first(), QByteArrayLiteral("\r\n>>User name:"));
        // The 2 bytes of CR LF plus the 12-character prompt make 14.
        QCOMPARE(client.chunks().first().size(), 14);
    }

    void goodLoginSendsTheBannerAsOneWrite()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
        // the connection test of the console sends this in one write
        client.send(QByteArrayLiteral("root\r\nadmin123\r\n\r\n\r\n\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T>")));
        const QByteArray banner("\r\n  Kelvar Integrated Access Software.");
        // CR LF, two spaces and the 34-character sentence make 38, so the literal holds no hidden
        // bytes.
        QCOMPARE(banner.size(), 38);
        // Passing all() as the failure message prints the whole conversation, so a banner split
        // over several chunks can be seen in the log.
        QVERIFY2(client.chunks().contains(banner), client.all().constData());
        // The banner must come before the first user-view prompt.
        QVERIFY(client.since().indexOf(banner) < client.since().indexOf("MA5680T>"));
        QVERIFY(!client.since().contains("admin123")); // the password is not echoed
    }

    void badLoginSendsTheFailureTextAloneAndAsksAgain()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
        client.send(QByteArrayLiteral("root\r\nwrong\r\nQ\r\n\r\nenable\r\nconfig\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("\r\n>>User name:")));
        const QByteArray failure("\r\n  Username or password invalid.");
        // CR LF, two spaces and the 29-character sentence make 33.
        QCOMPARE(failure.size(), 33);
        QVERIFY2(client.chunks().contains(failure), client.all().constData());
        // No device prompt may appear: none of the typed-ahead commands reached a logged-in
        // session.
        QVERIFY(!client.since().contains("MA5680T"));
        // the typed-ahead script was dropped: the next login works from a clean prompt
        QVERIFY(client.loginLikeConsole());
    }

    void retryLimitClosesTheConnection()
    {
        SimOptions options;
        // The options are set before they are handed to the Simulator constructor.
        options.loginPauseMs = 10;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        // Three failed logins in a row; after the third the server must close instead of asking
        // again.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
            client.send(QByteArrayLiteral("root\r\nbad\r\n"));
            QVERIFY(client.waitFor(QByteArrayLiteral("Username or password invalid.")));
        }
        QVERIFY(client.waitClosed());
        // No new user-name prompt may follow the last failure.
        QVERIFY(!client.since().contains(">>User name:"));
    }

    void otherCredentialsFromOptions()
    {
        SimOptions options;
        options.user = QStringLiteral("admin");
        options.password = QStringLiteral("s3cret");
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        // The explicit credentials replace the defaults, which this simulator would reject.
        QVERIFY(client.loginLikeConsole("admin", "s3cret"));
    }

    void consoleLoginScriptEndsInChineseConfigurationMode()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        // The login script leaves the session at the configuration-mode prompt, after a blank
        // line.
        QVERIFY(client.all().endsWith("\r\n\r\nMA5680T(config)#"));
        // "Q" and the empty line did nothing harmful
        QVERIFY(!client.all().contains("Unknown command"));
        // Echoes and prompts appear in order: user view, enable, privileged view, config, then the
        // language switch.
        QVERIFY(client.all().contains("MA5680T>enable\r\n\r\nMA5680T#config\r\n\r\nMA5680T(config)#"
                                      "switch language-mode\r\n"));
        // The Chinese reply text shows that 'switch language-mode' took effect.
        const QString reply = client.command(QStringLiteral("display ont autofind all\r\n"));
        QVERIFY2(reply.contains(QStringLiteral("不存在自动发现的ONT")), qPrintable(reply));
        // The log holds every line typed after login, 'Q' and empty lines included, in the order
        // sent; only six are compared because the seventh is the query above.
        QCOMPARE(sim.device().commandLog().mid(0, 6),
                 QStringList({"Q", "", "enable", "config", "switch language-mode", ""}));
    }

    void handTelnetClientIsServed()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
        // option negotiation is ignored, CR NUL ends a line, backspace edits it
        client.send(QByteArrayLiteral("\xff\xfd\x01\xff\xfb\x1f\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"
                                      "rooX\x08t\r\0admin123\r\0enable\r\0"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T#")));
        // Only 'enable' is logged: the credentials go to the login, the backspace turns 'rooX'
        // plus 't' into 'root', and negotiation bytes never form a command.
        QCOMPARE(sim.device().commandLog(), QStringList({"enable"}));
    }

    void everyClientsBytesAreRecordedAsSent()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient first(sim.port());
        QVERIFY(first.waitFor(QByteArrayLiteral(">>User name:")));
        SimClient second(sim.port());
        QVERIFY(second.waitFor(QByteArrayLiteral(">>User name:")));
        // a login cut in two writes (the part before the line end is there at once), then a command
        first.send(QByteArrayLiteral("ro"));
        // sessionInputs() holds each session's raw bytes; index 0 belongs to the first client.
        OLT_TRY_COMPARE(sim.sessionInputs().value(0), QByteArrayLiteral("ro"));
        first.send(QByteArrayLiteral("ot\r\nadmin123\r\n"));
        QVERIFY(first.waitFor(QByteArrayLiteral("MA5680T>")));
        first.send(QByteArrayLiteral("enable\r\n"));
        QVERIFY(first.waitFor(QByteArrayLiteral("MA5680T#")));
        // Telnet options and what a failed login throws away are kept as well
        const QByteArray refused("\xff\xfd\x01root\r\nwrong\r\nQ\r\n\r\nenable\r\n");
        second.send(refused);
        QVERIFY(second.waitFor(QByteArrayLiteral("Username or password invalid.")));
        second.socket().disconnectFromHost();
        // Waiting for one session to remain ensures the second has ended before the inputs are
        // compared.
        OLT_TRY_COMPARE(sim.sessionCount(), 1);
        // The first session's writes are joined into one entry, the closed session is still
        // listed, and the refused script is kept byte for byte, in connection order.
        QCOMPARE(sim.sessionInputs(),
                 QList<QByteArray>({QByteArrayLiteral("root\r\nadmin123\r\nenable\r\n"), refused}));
    }

    void idleTimeoutSendsTheNoticeAndCloses()
    {
        SimOptions options;
        // With one idle second the notice comes well inside the 15-second wait below.
        options.idleSeconds = 1;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArray());
        QVERIFY(client.waitClosed(15000));
        // The Chinese reconnect notice must arrive before the close.
        QVERIFY2(client.sinceText().contains(QStringLiteral("请重建连接后登录")),
                 qPrintable(client.sinceText()));
    }

    void idleTimeoutCommandSetsMinutes()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.command(QStringLiteral("idle-timeout 120\r\n"));
        // The command takes minutes and the device stores the number as given.
        QCOMPARE(sim.device().idleTimeoutMinutes(), 120);
    }

    void timeoutNoticeOnDemand()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArray());
        // The notice is sent at once instead of after the idle period; the server then closes.
        sim.sendTimeoutNoticeNow();
        QVERIFY(client.waitClosed());
        QVERIFY(client.sinceText().contains(QStringLiteral("请重建连接后登录")));
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the .moc include supplies the
// meta-object code for a Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"

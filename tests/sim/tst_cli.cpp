/*
 * Exercises the simulator's CLI over a real socket. Each test builds a LoggedIn fixture: a
 * Simulator with a short login pause, and one SimClient that logs in as the console does. It sends
 * command scripts and checks prompts, echoes, error texts and paging, as well as the device state
 * behind them through sim.device(). Tests that need extra ONTs, autofind entries or VLANs add them
 * before start(), since connect() is what makes the simulator listen. A reply is read either up to
 * the CLI prompt with command() or up to a probe's echo with replyBeforeProbe().
 */
#include "SimClient.h"

#include "sim/Scenario.h"
#include "sim/Simulator.h"
#include "support/TerminalBytes.h"
#include "support/TestFiles.h"
#include "support/WaitUntil.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using olt::sim::SimAutofind;
using olt::sim::SimOnt;
using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;
using olt::test::erase;

namespace {
const QByteArray kZhPaging = olt::test::zhPagingPrompt();
// The English paging prompt, 37 bytes long as englishPagingPromptAndBreak checks. Its erase is
// erase(37).
const QByteArray kEnPaging("---- More ( Press 'Q' to break ) ----");

SimOptions withPageLines(int lines)
{
    SimOptions options;
    options.pageLines = lines;
    return options;
}

SimOptions demo()
{
    SimOptions options;
    options.scenario = QStringLiteral("demo");
    return options;
}

// These tests are not about the login: a short pause still sends the banner
// as a write of its own.
SimOptions withShortLoginPause(SimOptions options)
{
    options.loginPauseMs = 10;
    return options;
}

// A simulator and one client on it, logged in as the console logs in. A test
// may fill the device before it starts.
struct LoggedIn
{
    // Any login pause the caller set is overridden with 10 ms.
    explicit LoggedIn(SimOptions options = {})
        : sim(withShortLoginPause(std::move(options)))
    {
    }
    // Listens and connects, without logging in.
    bool connect()
    {
        // A scenario that failed to load makes connect fail before anything listens.
        if (!sim.scenarioError().isEmpty() || !sim.listen())
            return false;
        client = std::make_unique<SimClient>(sim.port());
        return true;
    }
    // connect alone leaves the client at the user-name prompt, as englishPagingPromptAndBreak
    // needs.
    bool start() { return connect() && client->loginLikeConsole(); }

    Simulator sim;
    std::unique_ptr<SimClient> client;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsAndPrompts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("gpon") << "interface gpon 0/1\r\n"
                              << "MA5680T(config-if-gpon-0/1)#";
        QTest::newRow("epon") << "interface epon 0/4\r\n"
                              << "MA5680T(config-if-epon-0/4)#";
        QTest::newRow("giu") << "interface giu 0/19\r\n"
                             << "MA5680T(config-if-giu-0/19)#";
        QTest::newRow("emu") << "interface emu 0\r\n"
                             << "MA5680T(config-if-emu-0)#";
        QTest::newRow("meth") << "interface meth0\r\n"
                              << "MA5680T(config-if-meth0)#";
        QTest::newRow("vlanif") << "vlan 50 smart\r\ninterface vlanif 50\r\n"
                                << "MA5680T(config-if-vlanif50)#";
        QTest::newRow("btv") << "btv\r\n"
                             << "MA5680T(config-btv)#";
        QTest::newRow("quit to privileged") << "quit\r\n"
                                            << "MA5680T#";
        QTest::newRow("back to config") << "interface gpon 0/1\r\nquit\r\n"
                                        << "MA5680T(config)#";
    }
    // The reply is read up to a probe rather than with command(), because command() waits for the
    // config prompt, which most of these views never print.
    void viewsAndPrompts()
    {
        QFETCH(QString, script);
        QFETCH(QString, prompt);
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        client.send(script);
        const QByteArray reply = client.replyBeforeProbe();
        QVERIFY2(reply.endsWith(olt::base::toGbk(prompt)), qPrintable(olt::base::fromGbk(reply)));
    }

    void quitAtTheTopAsksAndCloses()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        // the console's disconnect script
        client.send(QByteArrayLiteral("quit\r\nquit\r\ny\r\n"));
        QVERIFY(client.waitClosed());
        QVERIFY(client.since().contains("(y/n)[n]:"));
    }

    void echoPrecedesTheOutput()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(QStringLiteral("display board 0\r\n"));
        QVERIFY(reply.startsWith(QStringLiteral("display board 0\r\n")));
        // The reply is the echo, the output, a blank line and the prompt.
        QVERIFY(reply.endsWith(QStringLiteral("\r\n\r\nMA5680T(config)#")));
    }

    void unknownCommandHasItsCaretLine()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(QStringLiteral("display bored 0\r\n"));
        // the caret stands under the first unknown word: prompt (16) + "display " (8)
        QVERIFY2(
            reply.contains(QString(24, QLatin1Char(' ')) +
                           QStringLiteral("^\r\n  % Unknown command, the error locates at '^'")),
            qPrintable(reply));
    }

    void linesSplitAcrossWritesAreJoined()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        // each piece has reached the device before the next is sent
        client.send(QByteArrayLiteral("interface gp"));
        // Each piece must reach the session before the next is sent, so the device really sees the
        // line split across writes.
        OLT_TRY_VERIFY(f.sim.sessionInputs().constLast().endsWith("interface gp"));
        client.send(QByteArrayLiteral("on 0/1\r"));
        OLT_TRY_VERIFY(f.sim.sessionInputs().constLast().endsWith("on 0/1\r"));
        client.send(QByteArrayLiteral("\nquit\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        // Skips the entries logged before these writes. The two pieces must join into exactly the
        // two commands sent.
        QCOMPARE(f.sim.device().commandLog().mid(6), QStringList({"interface gpon 0/1", "quit"}));
    }

    void boardErrorsInChinese_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong type") << "interface gpon 0/4\r\n"
                                    << "单板类型错误";
        QTest::newRow("empty slot") << "interface gpon 0/6\r\n"
                                    << "该板不存在";
        QTest::newRow("epon on gpon") << "interface epon 0/1\r\n"
                                      << "单板类型错误";
    }
    // The view is not entered on a board error, so the reply still ends in the config prompt.
    void boardErrorsInChinese()
    {
        QFETCH(QString, script);
        QFETCH(QString, text);
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(script);
        QVERIFY2(reply.contains(text), qPrintable(reply));
        QVERIFY(reply.endsWith(QStringLiteral("MA5680T(config)#")));
    }

    void chinesePagingPromptAndContinuation()
    {
        // Ten lines per page. start marks where this command's output begins in the full stream.
        LoggedIn f(withPageLines(10));
        QVERIFY(f.start());
        SimClient &client = *f.client;
        QCOMPARE(kZhPaging.size(), 39);
        const qsizetype start = client.all().size();
        client.send(QByteArrayLiteral("display board 0\r\n"));
        QVERIFY(client.waitFor(kZhPaging));

        // the console answers with " \r\n"; the line end goes with the key
        client.send(QByteArrayLiteral(" \r\n"));
        QVERIFY(client.waitFor(kZhPaging));
        // The pager writes nothing until it has its key: everything before
        // the answer to the key is the first page.
        const QByteArray firstPage =
            client.all().mid(start, client.all().indexOf(erase(39), start) - start);
        QVERIFY(firstPage.endsWith(kZhPaging));
        // Eleven line ends: the echo and the ten page lines. The paging prompt ends the page
        // without one.
        QCOMPARE(firstPage.count('\n'), 11); // echo + ten lines
        const QList<QByteArray> chunks = client.chunksSinceSend();
        QVERIFY(!chunks.isEmpty());
        // The erase and the first row of the next page come in the same write.
        QVERIFY2(chunks.first().startsWith(erase(39) + "  7\r\n"), chunks.first().constData());
        client.send(QByteArrayLiteral(" \r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        const QByteArray lastPage = client.replyBeforeProbe();
        QVERIFY(lastPage.startsWith(erase(39)));
        QVERIFY(lastPage.endsWith("-\r\n\r\nMA5680T(config)#"));
        // The CRLF sent with the key does not make the device print a second prompt.
        QCOMPARE(lastPage.count("MA5680T(config)#"), 1); // no extra prompt from the "\r\n"
    }

    void englishPagingPromptAndBreak()
    {
        LoggedIn f(withPageLines(5));
        QVERIFY(f.connect());
        SimClient &client = *f.client;
        QVERIFY(client.waitFor(QByteArrayLiteral(">>User name:")));
        // Logged in by hand, without the console's login script, the device pages with the English
        // prompt.
        client.send(QByteArrayLiteral("root\r\nadmin123\r\nenable\r\nconfig\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        QCOMPARE(kEnPaging.size(), 37);
        client.send(QByteArrayLiteral("display board 0\r\n"));
        QVERIFY(client.waitFor(kEnPaging));
        // "Q" alone breaks the listing: the device erases its prompt, gives the CLI prompt and
        // prints no later boards.
        client.send(QByteArrayLiteral("Q"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        QVERIFY(client.since().startsWith(erase(37)));
        QVERIFY(!client.since().contains("H801PRTE")); // the rest was not shown
    }

    void ontAddRepliesAndRefusals()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString add =
            QStringLiteral("interface gpon 0/1\r\nont add 3 sn-auth 41424344A1B2C3D4 omci "
                           "ont-lineprofile-id 1 ont-srvprofile-id 1 desc 2024-03-07\r\nquit\r\n");
        // The first add on port 3 gets ONT number 0, and the echo of the add line is kept in the
        // reply.
        QString reply = client.command(add);
        QVERIFY2(reply.contains(QStringLiteral("ONT号 :0\r\n")), qPrintable(reply));
        QVERIFY(reply.contains(QStringLiteral("ont add 3 sn-auth 41424344A1B2C3D4")));

        reply = client.command(add);
        // Repeating the same SN is refused and no ONT number is printed.
        QVERIFY2(reply.contains(QStringLiteral("序列码已经存在")), qPrintable(reply));
        QVERIFY(!reply.contains(QStringLiteral("ONT号")));

        reply = client.command(
            QStringLiteral("interface gpon 0/1\r\nont add 3 sn-auth KLVR-00000001 omci "
                           "ont-lineprofile-id 1 ont-srvprofile-id 1 desc x\r\nquit\r\n"));
        QVERIFY2(reply.contains(QStringLiteral("ONT号 :1\r\n")),
                 qPrintable(reply)); // lowest free number
        // The hyphenated SN is stored in its sixteen-hex-digit form, which findBySn finds.
        QVERIFY(f.sim.device().findBySn(QStringLiteral("4B4C565200000001")));

        reply = client.command(
            QStringLiteral("interface gpon 0/1\r\nont add 3 sn-auth 4142434400000009 omci "
                           "ont-lineprofile-id 99 ont-srvprofile-id 1 desc x\r\nquit\r\n"));
        // Line profile 99 does not exist, so the add fails.
        QVERIFY2(reply.contains(QStringLiteral("失败")) &&
                     reply.contains(QStringLiteral("线路模板不存在")),
                 qPrintable(reply));

        const QString epon =
            QStringLiteral("interface epon 0/4\r\nont add 2 mac-auth 0011-2233-4455 oam "
                           "ont-lineprofile-id 2 ont-srvprofile-id 2 desc d\r\nquit\r\n");
        reply = client.command(epon);
        QVERIFY(reply.contains(QStringLiteral("ONT号 :0\r\n")));
        reply = client.command(epon);
        // A repeated MAC on the EPON port is refused like a repeated SN.
        QVERIFY2(reply.contains(QStringLiteral("MAC地址已存在")), qPrintable(reply));

        reply = client.command(
            QStringLiteral("interface gpon 0/1\r\nont add 5 sn-auth 4142434400000010 snmp "
                           "ont-lineprofile-id 1 desc 2024-03-07\r\nquit\r\n"));
        QVERIFY2(reply.contains(QStringLiteral("ONT号 :0\r\n")), qPrintable(reply));
        // Numbers are counted per port: the first ONT on port 5 gets 0 even though port 3 already
        // holds 0 and 1. Its SNMP management is stored with it.
        QCOMPARE(f.sim.device().ont(0, 1, 5, 0)->management, QStringLiteral("snmp"));
    }

    void batchRegistrationByLoidAndPassword()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(
            QStringLiteral("interface gpon 0/1\r\n"
                           "ont add 3 loid-auth 0-1-3-1 always-on omci ont-lineprofile-id 1 "
                           "ont-srvprofile-id 1 desc 2024-03-07\r\n\r\n"
                           "ont add 3 loid-auth 0-1-3-2 always-on omci ont-lineprofile-id 1 "
                           "ont-srvprofile-id 1 desc 2024-03-07\r\n\r\n"
                           "ont add 3 password-auth pw1 always-on omci ont-lineprofile-id 1 "
                           "ont-srvprofile-id 1 desc 2024-03-07\r\n\r\n"
                           "quit\r\n"));
        // The three adds, separated by blank lines, get numbers 0, 1 and 2 in order, and a newly
        // added LOID ONT starts offline.
        QCOMPARE(reply.count(QStringLiteral("ONT号 :")), 3);
        QCOMPARE(f.sim.device().findByLoid(QStringLiteral("0-1-3-2"))->id, 1);
        QCOMPARE(f.sim.device().findByPassword(QStringLiteral("pw1"))->id, 2);
        QCOMPARE(f.sim.device().findByLoid(QStringLiteral("0-1-3-1"))->runState,
                 QStringLiteral("offline"));
    }

    void registrationScriptThenServicePortsAndDeletion()
    {
        LoggedIn f(demo());
        QVERIFY2(f.sim.scenarioError().isEmpty(), qPrintable(f.sim.scenarioError()));
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const int portsBefore = int(f.sim.device().servicePorts().size());
        QString reply = client.command(
            QStringLiteral("interface gpon 0/1\r\nont add 0 sn-auth 4B4C565211E70E9A omci "
                           "ont-lineprofile-id 1 ont-srvprofile-id 1 desc 2026-03-07\r\nquit\r\n"));
        // The demo port 0/1/0 already holds ONTs 0 and 1, so the new one gets 2.
        QVERIFY(reply.contains(QStringLiteral("ONT号 :2\r\n")));
        QVERIFY(f.sim.device().autofinds().isEmpty() ||
                f.sim.device().autofinds().first().sn != QStringLiteral("4B4C565211E70E9A"));
        // a follow-up block as an operator's templates give it
        reply = client.command(QStringLiteral(
            "interface gpon 0/1\r\nont port native-vlan 0 2 eth 1 vlan 41\r\n\r\nquit\r\n"
            "service-port vlan 100 gpon 0/1/0 ont 2 gemport 1 multi-service user-vlan 41 "
            "tag-transform translate-and-add inner-vlan 41\r\n\r\n"));
        QCOMPARE(int(f.sim.device().servicePorts().size()), portsBefore + 1);
        const auto ports = f.sim.device().servicePortsOf(0, 1, 0, 2);
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports.first().vlan, 100);
        QCOMPARE(ports.first().gemport, 1);
        QCOMPARE(ports.first().userVlan, QStringLiteral("41"));
        // A multi-service port with a user VLAN is stored with type "common".
        QCOMPARE(ports.first().type, QStringLiteral("common"));
        const SimOnt *ont = f.sim.device().ont(0, 1, 0, 2);
        QVERIFY(ont);
        QVERIFY2(!reply.contains(QStringLiteral("% ")), qPrintable(reply));
        QCOMPARE(ont->nativeVlans, (QMap<int, int>{{1, 41}}));
        QCOMPARE(ont->sn, QStringLiteral("4B4C565211E70E9A"));
        QCOMPARE(ont->description, QStringLiteral("2026-03-07"));
        QCOMPARE(ont->runState, QStringLiteral("online"));

        reply = client.command(QStringLiteral("display service-port port 0/1/0 ont 2\r\n\r\n"));
        // With the extra CRLF the device prints its parameter question and repeats the full
        // command before the table.
        QVERIFY2(
            reply.contains(QStringLiteral("{ <cr>|gemport<K>|sort-by<K> }:\r\n\r\n  Command:\r\n   "
                                          "       display service-port port 0/1/0 ont 2\r\n")),
            qPrintable(reply));
        QVERIFY2(reply.contains(QStringLiteral("  100 common   gpon 0/1 /0")), qPrintable(reply));
        // index and VLAN are separate columns whatever the VLAN's width
        for (const QString &line : reply.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral("common")))
                QVERIFY2(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1) ==
                             QStringLiteral("100"),
                         qPrintable(line));

        // the console's deletion script
        reply = client.command(
            QStringLiteral("undo service-port port 0/1/0 ont 2 gemport 1\r\n\r\ny\r\ninterface "
                           "gpon 0/1\r\nont delete 0 2\r\nquit\r\n"));
        QVERIFY2(reply.contains(QStringLiteral("(y/n)[n]:y\r\n")), qPrintable(reply));
        QVERIFY(!f.sim.device().ont(0, 1, 0, 2));
        QCOMPARE(f.sim.device().servicePortsOf(0, 1, 0, 2).size(), 0);
        QCOMPARE(int(f.sim.device().servicePorts().size()), portsBefore);
    }

    // An ONT port's native VLAN, set in the board view as a template does.
    void ontPortNativeVlan_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reply");  // a line of the reply, or empty for none
        QTest::addColumn<int>("vlanOnEth2"); // what ONT 0/1/0 0 then holds, 0 for nothing
        QTest::newRow("set") << "ont port native-vlan 0 0 eth 2 vlan 3107 priority 0" << QString()
                             << 3107;
        QTest::newRow("no priority") << "ont port native-vlan 0 0 eth 2 vlan 41" << QString() << 41;
        QTest::newRow("a priority")
            << "ont port native-vlan 0 0 eth 2 vlan 41 priority 5" << QString() << 41;
        QTest::newRow("no such ONT") << "ont port native-vlan 0 99 eth 2 vlan 41"
                                     << QStringLiteral("  失败: ONT不存在") << 0;
        QTest::newRow("eth out of range") << "ont port native-vlan 0 0 eth 9 vlan 41"
                                          << "  % Parameter error, the error locates at '^'" << 0;
        QTest::newRow("vlan out of range") << "ont port native-vlan 0 0 eth 2 vlan 4096"
                                           << "  % Parameter error, the error locates at '^'" << 0;
        QTest::newRow("no vlan") << "ont port native-vlan 0 0 eth 2"
                                 << "  % Incomplete command, the error locates at '^'" << 0;
        QTest::newRow("misspelt") << "ont port native-vlan 0 0 eht 2 vlan 41"
                                  << "  % Parameter error, the error locates at '^'" << 0;
    }
    void ontPortNativeVlan()
    {
        QFETCH(QString, line);
        QFETCH(QString, reply);
        QFETCH(int, vlanOnEth2);
        LoggedIn f(demo());
        QVERIFY(f.start());
        const QString got = f.client->command(QStringLiteral("interface gpon 0/1\r\n") + line +
                                              QStringLiteral("\r\nquit\r\n"));
        if (reply.isEmpty())
            QVERIFY2(!got.contains(QStringLiteral("% ")) && !got.contains(QStringLiteral("失败")),
                     qPrintable(got));
        else
            QVERIFY2(got.contains(reply + QStringLiteral("\r\n")), qPrintable(got));
        const SimOnt *ont = f.sim.device().ont(0, 1, 0, 0);
        QVERIFY(ont);
        // The stored VLAN on eth 2 matches the row, and every refused line leaves nothing stored.
        QCOMPARE(ont->nativeVlans.value(2), vlanOnEth2);
        // The ONT's configuration holds the line as the backup does, priority 0 when none was
        // given.
        const QString configuration =
            f.client->command(QStringLiteral("display current-configuration ont 0/1/0 0\r\n\r\n"));
        // The configuration line always carries a priority: 5 for the row that gave one, 0
        // otherwise.
        const QString held =
            vlanOnEth2 ? QStringLiteral(" ont port native-vlan 0 0 eth 2 vlan %1 priority %2\r\n")
                             .arg(vlanOnEth2)
                             .arg(line.endsWith(QLatin1String("priority 5")) ? 5 : 0)
                       : QString();
        // The native-vlan line appears in the configuration only when a VLAN was stored.
        QCOMPARE(configuration.contains(QStringLiteral("native-vlan 0 0 eth 2 ")), vlanOnEth2 != 0);
        if (vlanOnEth2)
            QVERIFY2(configuration.contains(held), qPrintable(configuration));
    }

    // The guides' worked template examples, sent as the console sends them,
    // are taken whole: every native VLAN and service port lands.
    void guideTemplateScriptsRunOnTheSimulator_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"gpon-auto", "gpon-form", "epon-auto", "gpon-auto-iptv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void guideTemplateScriptsRunOnTheSimulator()
    {
        QFETCH(QString, name);
        // Takes the named worked example from the operator guide. Each example must contain a
        // service port.
        const QString script =
            olt::test::guideScript(olt::test::readGuide(QStringLiteral("operator-guide.md")), name);
        QVERIFY2(script.contains(QStringLiteral("service-port")), qPrintable(script));
        LoggedIn f(demo());
        // The registered ONTs the scripts follow up.
        const QRegularExpression servicePort(
            QStringLiteral(R"(^service-port vlan (\d+) (gpon|epon) (\d+)/(\d+)/(\d+) ont (\d+) )"));
        struct Expected
        {
            int slot, port, ont, vlan;
        };
        QList<Expected> expected;
        const QStringList lines = script.split(QStringLiteral("\r\n"));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = servicePort.match(line);
            if (!m.hasMatch())
                continue;
            // Every ONT a service-port line names is registered before the session starts. It gets
            // the frame, slot, port and number from that line, with an SN and a MAC built from the
            // number.
            SimOnt ont;
            ont.epon = m.captured(2) == QStringLiteral("epon");
            ont.frame = m.captured(3).toInt();
            ont.slot = m.captured(4).toInt();
            ont.port = m.captured(5).toInt();
            ont.sn = QStringLiteral("4B4C5652000000%1")
                         .arg(m.captured(6).toInt(), 2, 10, QLatin1Char('0'));
            ont.mac = QStringLiteral("0011-2233-44%1")
                          .arg(m.captured(6).toInt(), 2, 10, QLatin1Char('0'));
            // addOnt with an explicit number must return that number, so the script's ONT numbers
            // exist.
            QCOMPARE(f.sim.device().addOnt(ont, m.captured(6).toInt()), m.captured(6).toInt());
            expected.append({ont.slot, ont.port, m.captured(6).toInt(), m.captured(1).toInt()});
        }
        QVERIFY(!expected.isEmpty());
        // The multicast VLAN an IPTV block joins exists on an OLT that serves IPTV.
        olt::sim::SimVlan multicast;
        multicast.id = 3501;
        // The multicast VLAN an IPTV block joins is created before login.
        f.sim.device().vlans().insert(multicast.id, multicast);
        QVERIFY(f.start());

        f.client->send(script);
        // One prompt for each line sent.
        const QRegularExpression prompt(QStringLiteral(R"(MA5680T\([^)]*\)#)"));
        // The reply counts as finished once it holds at least one prompt per line waited for.
        const int lineCount = int(lines.size()) - 1;
        QVERIFY2(olt::test::waitUntil(
                     [&] { return int(f.client->sinceText().count(prompt)) >= lineCount; }, 10000),
                 qPrintable(f.client->sinceText()));
        const QString reply = f.client->sinceText();
        QVERIFY2(!reply.contains(QStringLiteral("% ")) && !reply.contains(QStringLiteral("失败")),
                 qPrintable(reply));
        for (const Expected &e : expected) {
            const SimOnt *ont = f.sim.device().ont(0, e.slot, e.port, e.ont);
            QVERIFY(ont);
            // Every guide example must leave native VLAN 41 on eth 1 and exactly one service port
            // in the script's VLAN.
            QCOMPARE(ont->nativeVlans.value(1), 41);
            const auto ports = f.sim.device().servicePortsOf(0, e.slot, e.port, e.ont);
            QCOMPARE(ports.size(), 1);
            QCOMPARE(ports.first().vlan, e.vlan);
        }
    }

    void deletingAnOntWithServicePortsIsRefused()
    {
        LoggedIn f(demo());
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply =
            client.command(QStringLiteral("interface gpon 0/1\r\nont delete 0 0\r\nquit\r\n"));
        // The demo ONT 0/1/0 0 has a service port, so its deletion is refused and the ONT stays.
        QVERIFY(reply.contains(QStringLiteral("失败")));
        QVERIFY(f.sim.device().ont(0, 1, 0, 0));
    }

    void autofindBlocksCarryTheParserLabels()
    {
        LoggedIn f(demo());
        SimAutofind epon;
        epon.epon = true;
        epon.slot = 4;
        epon.port = 1;
        epon.mac = QStringLiteral("0011-2233-4499");
        // An EPON autofind entry is added next to the demo's GPON one before login.
        f.sim.device().addAutofind(epon);
        QVERIFY(f.start());
        SimClient &client = *f.client;
        QString reply = client.command(QStringLiteral("display ont autofind all\r\n"));
        // the console's reading: colons out, blocks at the dashed separator lines
        // only (a GPON block's "ONT MAC : -" line also ends in "-")
        reply.remove(QLatin1Char(':'));
        QStringList blocks;
        QString block;
        for (const QString &line : reply.split(QStringLiteral("\r\n"))) {
            if (line.trimmed().startsWith(QStringLiteral("--------"))) {
                if (block.contains(QStringLiteral("序列号")))
                    blocks << block;
                block.clear();
                continue;
            }
            block += line + QStringLiteral("\r\n");
        }
        // The last block has no dashed line after it and is kept here. Blocks without the
        // serial-number label, such as the header, are dropped.
        if (block.contains(QStringLiteral("序列号")))
            blocks << block;
        QCOMPARE(blocks.size(), 2);
        // Returns the rest of the label's line with blanks removed, or an empty string when the
        // label is missing. Colons were removed earlier, so the discovery time compares in that
        // compact form.
        auto between = [](const QString &text, const QString &label) {
            const int at = text.indexOf(label);
            if (at < 0)
                return QString();
            const int from = at + label.size();
            return text.mid(from, text.indexOf(QStringLiteral("\r\n"), from) - from)
                .remove(QLatin1Char(' '));
        };
        QCOMPARE(between(blocks[0], QStringLiteral("框/槽/端口")), QStringLiteral("0/1/0"));
        QCOMPARE(between(blocks[0], QStringLiteral("ONT SN")),
                 QStringLiteral("4B4C565211E70E9A(KLVR-11E70E9A)"));
        // as real GPON firmware prints it: the MAC line is there, "-" for none,
        // after the SN line
        QCOMPARE(between(blocks[0], QStringLiteral("ONT MAC")), QStringLiteral("-"));
        QVERIFY(blocks[0].indexOf(QStringLiteral("ONT MAC")) >
                blocks[0].indexOf(QStringLiteral("ONT SN")));
        QCOMPARE(between(blocks[0], QStringLiteral("生产厂商ID")), QStringLiteral("KLVR"));
        QCOMPARE(between(blocks[0], QStringLiteral("ONT设备ID")), QStringLiteral("245H"));
        QCOMPARE(between(blocks[0], QStringLiteral("ONT自动发现时间")),
                 QStringLiteral("2026-01-09083000+0800"));
        for (const char *label : {"密码", "逻辑标识", "校验码", "ONT版本", "ONT软件版本"})
            QVERIFY(blocks[0].contains(QString::fromUtf8(label)));
        // The EPON block has no SN value, and its MAC is the one added above.
        QCOMPARE(between(blocks[1], QStringLiteral("ONT SN")), QString());
        QCOMPARE(between(blocks[1], QStringLiteral("ONT MAC")), QStringLiteral("0011-2233-4499"));
    }

    void ontTableRowsForTheListParser()
    {
        LoggedIn f(demo());
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(QStringLiteral("display ont info 0 1 0 all\r\n"));
        QStringList rows;
        for (const QString &line : reply.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral("激活")))
                rows << line;
        QCOMPARE(rows.size(), 2);
        // The F/S/P field is padded as the device prints it.
        QCOMPARE(rows[0].left(8), QStringLiteral("  0/ 1/0"));
        QString compact = rows[1];
        // Replacing the padded F/S/P with its compact form lets the row split into eight fields,
        // led by F/S/P, ONT number, SN and control state.
        compact.replace(rows[1].left(8), QStringLiteral("0/1/0"));
        QStringList pieces = compact.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(pieces.mid(0, 4), QStringList({"0/1/0", "1", "4B4C56520A1B2C02", "激活"}));
        QCOMPARE(pieces.size(), 8);
    }

    void versionRepliesForTheVersionParser()
    {
        LoggedIn f(demo());
        QVERIFY(f.start());
        SimClient &client = *f.client;
        QString reply = client.command(QStringLiteral("display ont version 0 all\r\n"));
        QStringList rows;
        for (const QString &line : reply.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral("0/")))
                rows << line;
        // Five ONT rows across frame 0. The summary form prints no detail label.
        QCOMPARE(rows.size(), 5);
        QVERIFY(!reply.contains(QStringLiteral("主用软件版本")));
        reply = client.command(QStringLiteral("display ont version 0 1 0 1\r\n\r\n"));
        // The single-ONT form, with its extra CRLF, shows the parameter question and the detail
        // label.
        QVERIFY2(reply.contains(QStringLiteral("主用软件版本")), qPrintable(reply));
        QVERIFY(reply.contains(QStringLiteral("{ <cr>||<K> }:")));
    }

    void boardListForTheChassisView()
    {
        LoggedIn f;
        QVERIFY(f.start());
        SimClient &client = *f.client;
        const QString reply = client.command(QStringLiteral("display board 0\r\n"));
        QStringList boards;
        for (const QString &line : reply.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral(" H")))
                boards << line.trimmed();
        // Nine boards are listed, and the first, in slot 1, is in normal state.
        QCOMPARE(boards.size(), 9);
        QVERIFY(boards.first().startsWith(QStringLiteral("1       H807GPBH")));
        QVERIFY(boards.first().contains(QStringLiteral("正常")));
        // The "y" answers the power-off confirmation. The slot 2 board's row must then no longer
        // show normal state.
        client.command(QStringLiteral("board power-off 0/2\r\ny\r\n"));
        const QString after = client.command(QStringLiteral("display board 0\r\n"));
        QStringList slot2;
        for (const QString &line : after.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral(" H805GPFD")))
                slot2 << line;
        QCOMPARE(slot2.size(), 1);
        QVERIFY2(!slot2.first().contains(QStringLiteral("正常")), qPrintable(slot2.first()));
    }

    void fullFrameOf32768Onts()
    {
        // The client answers no paging prompt and waits straight for the CLI prompt, so a page
        // size of 0 must mean no paging.
        LoggedIn f(withPageLines(0));
        olt::sim::Scenario::fillFrame(f.sim.device(), 128);
        QCOMPARE(f.sim.device().ontCount(), 32768);
        QVERIFY(f.start());
        SimClient &client = *f.client;
        client.send(QStringLiteral("display ont info 0 all\r\n"));
        // The 32768-row listing gets up to two minutes.
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#"), 120000));
        QCOMPARE(client.sinceText().count(QStringLiteral("激活")), 32768);
        const QString reply = client.command(
            QStringLiteral("interface gpon 0/18\r\nont add 15 sn-auth 4142434400000011 omci "
                           "ont-lineprofile-id 1 ont-srvprofile-id 1 desc full\r\nquit\r\n"));
        // An add on the full frame fails.
        QVERIFY2(reply.contains(QStringLiteral("失败")), qPrintable(reply));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"

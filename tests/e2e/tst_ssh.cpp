// The window over SSH against the simulator: the same conversation as over
// Telnet once the shell is open, and the host key and login failures told
// in the status bar and the console pane.

#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "connection/KnownHosts.h"
#include "connection/LoginTexts.h"
#include "e2e/RegistrationSupport.h"
#include "replies/GridModel.h"
#include "sim/Simulator.h"
#include "support/LoopbackPeer.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"
#include "ui/SettingsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace olt;
using base::Answer;
using test::ConsoleRig;

namespace {

// Time bound handed to every waiting check in this file except the paged listing's, which uses
// 60000 because its reply comes back over many pages.
constexpr int kLong = 15000;

// Reads the connection-state label of the status bar; the tests compare it with exact texts, so a
// change to any of those texts in the window breaks the comparisons here.
QString status(ConsoleRig &h)
{
    return h.find<QLabel>(QStringLiteral("statusConnection"))->text();
}

// Collects the SHA256 fingerprints in the text, in order of appearance; a match stops at the first
// character outside letters, digits, "+" and "/", so trailing punctuation is left out. Example:
// "old SHA256:abc, new SHA256:xy9" gives ["SHA256:abc", "SHA256:xy9"].
QStringList fingerprints(const QString &text)
{
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("SHA256:[A-Za-z0-9+/]+")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    return found;
}

} // namespace

// Each slot builds its own ConsoleRig, with the simulator options it needs, and checks the window
// through object names and status texts, and the simulator through its logs of SSH authentication,
// shell input and open sessions.
class TestSsh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A full SSH login: the status shows connected, the peer label names the configured SSH port,
    // and the prompt is in configuration mode.
    void loginReachesConfigurationModeInChinese()
    {
        ConsoleRig h;
        QVERIFY(h.logInOverSsh());
        QCOMPARE(status(h), QStringLiteral("已连接"));
        QCOMPARE(h.find<QLabel>(QStringLiteral("statusPeer"))->text(),
                 QStringLiteral("127.0.0.1:%1  SSH").arg(h.t.settings.read("OLT", "SSH端口")));
        QVERIFY(h.console().contains(QStringLiteral("MA5680T(config)#")));
        // The shell got the login script and nothing else: the SSH login had
        // the user name and password.
        QCOMPARE(h.sim.sessionInputs().size(), 1);
        QCOMPARE(h.sim.sessionInputs().first(), base::toGbk(connection::login::kLoginScript));
        // No connection went through the rig's relay, so the conversation took the SSH path alone.
        QCOMPARE(h.relay->connections(), 0);
        QVERIFY(h.type(QStringLiteral("display ont autofind all")));
        const QString console = h.console();
        // Cutting the console at the last echo of the command keeps the check on this reply and
        // away from earlier output.
        const QString reply =
            console.mid(console.lastIndexOf(QStringLiteral("display ont autofind all")));
        QVERIFY2(reply.contains(QStringLiteral("不存在自动发现的ONT")), qPrintable(reply));
        QCOMPARE(h.t.questions.shown().size(), 1); // the first-use host key
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // With 12-line pages, 100 ONTs force many pager prompts; the grid must still hold every
    // serial, and the pager prompt must not reach the console.
    void longListingArrivesWholeThroughPaging()
    {
        sim::SimOptions options;
        options.pageLines = 12;
        ConsoleRig h(options);
        constexpr int kOnts = 100;
        for (int i = 0; i < kOnts; ++i) {
            sim::SimOnt ont;
            ont.slot = 1;
            ont.port = 0;
            ont.sn = QStringLiteral("4B4C5652%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
            // A negative result fails the test before any login.
            QVERIFY(h.sim.device().addOnt(ont, i) >= 0);
        }
        QVERIFY(h.logInOverSsh());
        h.find<QPlainTextEdit>("commandBox")->setPlainText("display ont info 0 1 0 all");
        QVERIFY(h.press("consoleExecute"));
        auto &grid = h.grid(olt::test::Grid::OntList);
        OLT_TRY_COMPARE_WITH_TIMEOUT(grid.rowCount(), kOnts, 60000);
        QStringList serials;
        for (int row = 0; row < grid.rowCount(); ++row)
            serials << grid.cell(row, 2);
        for (int i = 0; i < kOnts; ++i)
            QVERIFY(serials.contains(
                QStringLiteral("4B4C5652%1").arg(i, 8, 16, QLatin1Char('0')).toUpper()));
        // Each pager prompt is answered with " \r\n" in the shell input; 100 / 12 is 8 in integer
        // division, so at least eight answers must appear.
        QVERIFY(h.sim.sessionInputs().first().count(" \r\n") >= kOnts / 12);
        QVERIFY(!h.console().contains(QStringLiteral("任意键继续显示")));
    }

    // The form's registration over SSH; the device is the one Telnet sees.
    void registrationWithItsServicePort()
    {
        ConsoleRig h;
        // The flow template's user VLAN word names the stored inner VLAN 41, yet the check at the
        // end expects 52 from the form's field.
        test::writeTechnologyTemplates(h.t.settings);
        h.t.settings.write("基本", "业务外层", "300");
        h.t.settings.write("基本", "业务内层", "41");
        h.t.settings.write("基本", "GPON缺省", "");
        h.t.settings.write(
            "基本", "GPON业务流",
            "service-port 递减数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
        sim::SimAutofind found;
        found.slot = 3;
        found.port = 2;
        found.sn = QStringLiteral("48575443A1B2C3D4");
        // This entry is what "display ont autofind all" reports, and it fills the form's serial
        // field, as checked below.
        h.sim.device().addAutofind(found);
        QVERIFY(h.logInOverSsh());
        QVERIFY(h.type(QStringLiteral("display ont autofind all")));
        auto &w = h;
        QCOMPARE(w.text(QStringLiteral("regSerial")), found.sn);
        w.setText(QStringLiteral("regFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("regSlot"), QStringLiteral("3"));
        w.setText(QStringLiteral("regPort"), QStringLiteral("2"));
        w.setText(QStringLiteral("regDescription"), QStringLiteral("room-101"));
        w.setText(QStringLiteral("regServiceVlan"), QStringLiteral("52"));
        // Both answers are queued before the press, in the order the registration asks them.
        h.t.questions.answer(Answer::Yes); // GPON
        h.t.questions.answer(Answer::Yes); // the script
        QVERIFY(h.press(QStringLiteral("regRegister")));
        sim::Device &d = h.sim.device();
        // findBySn is tested first because it yields null until the ONT exists, and the && keeps
        // the second call from dereferencing it.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            d.findBySn(found.sn) && !d.servicePortsOf(0, 3, 2, d.findBySn(found.sn)->id).isEmpty(),
            kLong);
        QVERIFY(h.settle());
        const sim::SimOnt &ont = *d.findBySn(found.sn);
        QCOMPARE(ont.description, QStringLiteral("room-101"));
        const QList<sim::SimServicePort> ports = d.servicePortsOf(0, 3, 2, ont.id);
        // Exactly one service port on frame 0, slot 3, port 2 for the new ONT: the template
        // produced one line.
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports[0].userVlan, QStringLiteral("52"));
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // The OLT's idle timeout over SSH: the notice brings a new connection,
    // which logs in again with the stored key and asks nothing.
    void timeoutNoticeReconnects()
    {
        ConsoleRig h;
        // With "自动重连" set to "真", the timeout notice leads to a new connection instead of staying
        // down.
        h.t.settings.write("OLT", "自动重连", "真");
        QVERIFY(h.logInOverSsh());
        h.sim.sendTimeoutNoticeNow();
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.console().contains(QStringLiteral("请重建连接后登录")),
                                    kLong);
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 2, kLong);
        // The second session's input is exactly the login script, so the reconnect sent no other
        // command.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().at(1),
                                     base::toGbk(connection::login::kLoginScript), kLong);
        // One live session: the old one closed, and only the new one remains.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionCount(), 1, kLong);
        QVERIFY(h.settle());
        QCOMPARE(status(h), QStringLiteral("已连接"));
        // Still only the first-use host-key question, so the stored key let the new connection in
        // without asking.
        QCOMPARE(h.t.questions.shown().size(), 1);
        QCOMPARE(h.relay->connections(), 0);
    }

    // "断开OLT" logs out over the shell, "重连OLT" opens a new one.
    void disconnectAndReconnect()
    {
        ConsoleRig h;
        QVERIFY(h.logInOverSsh());
        QVERIFY(h.press(QStringLiteral("consoleDisconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("未连接"), kLong);
        // The first session's input ends with the logout sequence sent on disconnect.
        QVERIFY(h.sim.sessionInputs().first().endsWith("quit\r\nquit\r\ny\r\n"));
        QVERIFY(h.press(QStringLiteral("consoleReconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 2, kLong);
        QVERIFY(h.settle());
        QCOMPARE(status(h), QStringLiteral("已连接"));
    }

    // A changed key: refused in the status bar and the console pane, with
    // both fingerprints, before any authentication; the settings window's
    // button removes the old key and the operator accepts the new one.
    void changedKeyIsRefusedUntilRemoved()
    {
        ConsoleRig h;
        QVERIFY(h.logInOverSsh());
        // The first-use question carries exactly one fingerprint; it is the key the refusal must
        // name as the stored one.
        const QStringList stored = fingerprints(h.t.questions.shown().first().text);
        QCOMPARE(stored.size(), 1);
        const QStringList authBefore = h.sim.sshAuthLog();
        QVERIFY(h.sim.changeHostKey());
        QVERIFY(h.press(QStringLiteral("consoleReconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("主机密钥已改变，已拒绝连接"),
                                     kLong);
        const QString console = h.console();
        // Reading from the last refusal onward, the message must name two fingerprints: the stored
        // one first, then the new one.
        const QString told = console.mid(console.lastIndexOf(QStringLiteral("主机密钥已改变")));
        const QStringList named = fingerprints(told);
        QCOMPARE(named.size(), 2);
        QCOMPARE(named.first(), stored.first());
        QVERIFY(named.last() != stored.first());
        // An unchanged authentication log and no second session show that the refusal came before
        // any login attempt.
        QCOMPARE(h.sim.sshAuthLog(), authBefore);
        QCOMPARE(h.sim.sessionInputs().size(), 1);

        {
            // The window lives only in this block, so it is destroyed before the next reconnect.
            ui::SettingsWindow settings(h.t.settings, h.t.questions);
            // The port field shows the simulator's SSH port, so the window reads the same settings
            // as the rig.
            QVERIFY(settings.findChild<QLineEdit *>("settingsSshPort")->text() ==
                    QString::number(h.sim.sshPort()));
            settings.findChild<QPushButton *>("settingsForgetHostKeyButton")->click();
            QVERIFY(h.t.questions.shown().last().text.startsWith(QStringLiteral("已删除")));
        }
        // The answer is queued before the reconnect so that the first-use question for the new key
        // is accepted.
        h.t.questions.answer(Answer::Yes);
        QVERIFY(h.press(QStringLiteral("consoleReconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 2, kLong);
        QVERIFY(h.settle());
        // The last question names only the new key.
        QCOMPARE(fingerprints(h.t.questions.shown().last().text), QStringList({named.last()}));
    }

    // With a wrong password, one refusal: the status shows the failure, the console tells it once,
    // and no shell opens.
    void wrongPasswordIsOneClearFailure()
    {
        ConsoleRig h;
        h.writeSshConfig(QStringLiteral("root"), QStringLiteral("wrong"));
        h.t.questions.answer(Answer::Yes);
        QVERIFY(h.start());
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("SSH登录失败"), kLong);
        QCOMPARE(h.console().count(QStringLiteral("用户名或密码不正确")), 1);
        // One "none" probe, then one rejected password; a third entry would mean the client
        // retried on its own.
        QCOMPARE(h.sim.sshAuthLog(), QStringList({"none root", "password root rejected"}));
        QCOMPARE(h.sim.sessionInputs().size(), 0);
    }

    // A refused password is tried once: the automatic-registration ticks do
    // not send it again; "重连OLT" tries once more; a corrected password lets
    // the next tick in.
    void refusedPasswordIsNotRetriedByTheTicks()
    {
        ConsoleRig h;
        h.writeSshConfig(QStringLiteral("root"), QStringLiteral("wrong"));
        h.t.settings.write("OLT", "自动注册", "真");
        h.t.settings.write("基本", "周期", "0.005"); // 300 ms
        h.t.questions.answer(Answer::Yes);           // the host key, at start-up
        QVERIFY(h.start());
        // The spy counts timer ticks, so the checks below can wait for several ticks that must not
        // reach the simulator.
        QSignalSpy ticks(&h.session().autoRegistrationTimer(), &QTimer::timeout);
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("SSH登录失败"), kLong);
        OLT_TRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, kLong);
        const QStringList once = {"none root", "password root rejected"};
        QCOMPARE(h.sim.sshAuthLog(), once);

        QVERIFY(h.press(QStringLiteral("consoleReconnect")));
        // The reconnect adds exactly one more probe and refused password.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sshAuthLog(), once + once, kLong);
        const qsizetype before = ticks.size();
        // Three more ticks pass with no new attempt.
        OLT_TRY_VERIFY_WITH_TIMEOUT(ticks.size() >= before + 3, kLong);
        QCOMPARE(h.sim.sshAuthLog(), once + once);
        QCOMPARE(h.sim.sessionInputs().size(), 0);

        // Only the stored password changes; nothing is pressed, so the next tick is what connects.
        h.t.settings.write(base::keys::kOltPassword,
                           base::password::encode(h.sim.options().password));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 1, kLong);
        QCOMPARE(h.sim.sshAuthLog().last(), QStringLiteral("password root accepted"));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("已连接"), kLong);
        // Still only the host-key question answered at start-up.
        QCOMPARE(h.t.questions.shown().size(), 1);
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // A cycle that finds the link down connects and sends its query once the
    // shell is open, after the login script; it asks nothing.
    void cycleResendsOnceTheShellIsOpen()
    {
        ConsoleRig h;
        QVERIFY(h.logInOverSsh());
        QVERIFY(h.press(QStringLiteral("consoleDisconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("未连接"), kLong);
        // The cycle is started while the link is down.
        QVERIFY(h.press(QStringLiteral("autoTest")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 2, kLong);
        // The query follows the login script in the same session input, so it was sent only once
        // the shell was open.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().at(1),
                                     base::toGbk(connection::login::kLoginScript) +
                                         QByteArray("display ont autofind all\r\n"),
                                     kLong);
        QVERIFY(h.settle());
        QVERIFY(h.console().contains(QStringLiteral("不存在自动发现的ONT")));
        QCOMPARE(h.t.questions.shown().size(), 1);
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // The cycle's connect is unattended: a host key nobody has vouched for
    // stops it with a status, without a question and without a login.
    void cycleNeverAsksAboutAHostKey()
    {
        ConsoleRig h;
        QVERIFY(h.logInOverSsh());
        QVERIFY(h.press(QStringLiteral("consoleDisconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("未连接"), kLong);
        // Deleting the known-hosts file makes the key unknown again.
        QVERIFY(QFile::remove(connection::knownHostsFile(h.t.settings.directory())));
        const QStringList authBefore = h.sim.sshAuthLog();
        QVERIFY(h.press(QStringLiteral("autoTest")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("主机密钥未知，等待确认"), kLong);
        // The count stays at the earlier first-use question: the cycle asked nothing.
        QCOMPARE(h.t.questions.shown().size(), 1);
        QCOMPARE(h.t.questions.unexpected(), 0);
        // No authentication and no new session: the unknown key stopped the connect before login.
        QCOMPARE(h.sim.sshAuthLog(), authBefore);
        QCOMPARE(h.sim.sessionInputs().size(), 1);
    }

    // The OLT drops the link in the middle of a reply: the console shows the
    // link lost, and the OLT lives on and takes the next connection.
    void linkDroppedMidReply()
    {
        sim::SimOptions options;
        // The simulator drops the link when it receives "display board".
        options.dropOnCommand = QStringLiteral("display board");
        ConsoleRig h(options);
        QVERIFY(h.logInOverSsh());
        h.find<QPlainTextEdit>(QStringLiteral("commandBox"))
            ->setPlainText(QStringLiteral("display board 0"));
        QVERIFY(h.press(QStringLiteral("consoleExecute")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("未连接"), kLong);
        // No open session is left on the simulator.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionCount(), 0, kLong);
        QVERIFY(h.console().contains(QStringLiteral("display board 0")));

        // The simulator accepts a new connection after the drop.
        QVERIFY(h.press(QStringLiteral("consoleReconnect")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionInputs().size(), 2, kLong);
        QVERIFY(h.settle());
        QCOMPARE(status(h), QStringLiteral("已连接"));
        QVERIFY(h.type(QStringLiteral("display ont autofind all")));
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // An OLT whose CLI hangs after the login prompt is given up after
    // "登录超时", over Telnet and over SSH, and the window says so.
    void loginThatHangsIsGivenUp_data()
    {
        // One row per protocol; the same hang and the same texts are expected for both.
        QTest::addColumn<bool>("ssh");
        QTest::newRow("Telnet") << false;
        QTest::newRow("SSH") << true;
    }
    void loginThatHangsIsGivenUp()
    {
        QFETCH(bool, ssh);
        sim::SimOptions options;
        options.hangOnCommand = QStringLiteral("enable");
        ConsoleRig h(options);
        if (ssh) {
            // SSH needs the first-use host key answered before the login reaches the hanging
            // command.
            h.writeSshConfig();
            h.t.questions.answer(Answer::Yes);
        } else {
            h.writeConfig();
        }
        h.t.settings.write("OLT", "登录超时", "1");
        QVERIFY(h.start());
        OLT_TRY_COMPARE_WITH_TIMEOUT(status(h), QStringLiteral("未登录（登录超时）"), kLong);
        QVERIFY(h.console().contains(QStringLiteral(
            "（收到OLT的登录提示后，登录超时内未进入配置模式，未登录，连接已断开）")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionCount(), 0, kLong);
        // The command log holds "enable", so the login got past the prompt before it hung.
        QVERIFY(h.sim.device().commandLog().contains(QStringLiteral("enable")));
        QCOMPARE(h.t.questions.unexpected(), 0);
    }

    // "测试连接" with SSH chosen tests SSH on the typed SSH port.
    void settingsWindowConnectionTest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << "admin123" << false << "测试连接成功！";
        QTest::newRow("wrong password") << "nope" << false << "用户名或密码不正确！";
        QTest::newRow("closed port") << "admin123" << true << "IP地址或端口不正确！";
    }
    void settingsWindowConnectionTest()
    {
        QFETCH(QString, password);
        QFETCH(bool, closedPort);
        QFETCH(QString, message);
        ConsoleRig h;
        h.serveSsh();
        // A closed port gives the connection test nothing to reach.
        const quint16 port = closedPort ? test::closedPort() : h.sim.sshPort();
        // The host-key question comes only when the port is open.
        if (!closedPort)
            h.t.questions.answer(Answer::Yes); // the host key
        ui::SettingsWindow window(h.t.settings, h.t.questions);
        window.findChild<QLineEdit *>("settingsAddress")->setText("127.0.0.1");
        window.findChild<QComboBox *>("settingsProtocol")->setCurrentText("SSH");
        window.findChild<QLineEdit *>("settingsSshPort")->setText(QString::number(port));
        window.findChild<QLineEdit *>("settingsUser")->setText("root");
        window.findChild<QLineEdit *>("settingsPassword")->setText(password);
        window.findChild<QPushButton *>("settingsTestButton")->click();
        // A closed port shows only the result; an open one shows the host-key question, then the
        // result.
        const int shown = closedPort ? 1 : 2;
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.t.questions.shown().size(), shown, kLong);
        QVERIFY2(h.t.questions.shown().last().text.startsWith(message),
                 qPrintable(h.t.questions.shown().last().text));
        QCOMPARE(h.relay->connections(), 0);
        // After a successful test its SSH session must be closed on the simulator.
        if (message == QStringLiteral("测试连接成功！"))
            OLT_TRY_VERIFY_WITH_TIMEOUT(h.sim.sessionCount() == 0, kLong);
    }
};

// QTEST_MAIN builds the application object the windows need and runs every slot.
QTEST_MAIN(TestSsh)
#include "tst_ssh.moc"

/*
 * End-to-end check of logging in to the simulated OLT with a site name in the settings. After
 * login the console is in config mode, the status bar names the OLT with its address, port and
 * Telnet, and the device's command log holds the language switch.
 */
#include "sim/Simulator.h"
#include "support/WindowRig.h"

#include <QLabel>
#include <QtTest>

using olt::test::ConsoleRig;

class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reachesConfigurationModeInChinese()
    {
        ConsoleRig f;
        // The site name written here is what the status bar must show first, ahead of the address
        // and the port read back from the same settings group.
        f.t.settings.write("OLT", "标识", "机房A");
        QVERIFY(f.logIn());
        QVERIFY(f.console().contains(QStringLiteral("MA5680T(config)#")));
        // Which OLT, beside the link state.
        QCOMPARE(f.find<QLabel>(QStringLiteral("statusPeer"))->text(),
                 QStringLiteral("机房A  127.0.0.1:%1  Telnet")
                     .arg(f.t.settings.read(QStringLiteral("OLT"), QStringLiteral("端口"))));
        const QStringList log = f.sim.device().commandLog();
        QVERIFY2(log.contains(QStringLiteral("switch language-mode")), qPrintable(log.join('|')));
        // A Chinese reply proves the language switch took effect.
        QVERIFY(f.type(QStringLiteral("display ont autofind all")));
        QVERIFY(f.console().contains(QStringLiteral("display ont autofind all")));
        const QString console = f.console();
        // Only the text after the last echo of the command is searched, so the Chinese reply must
        // belong to this command and not to anything printed earlier.
        const QString reply =
            console.mid(console.lastIndexOf(QStringLiteral("display ont autofind all")));
        QVERIFY2(reply.contains(QStringLiteral("不存在自动发现的ONT")), qPrintable(reply));
        QVERIFY(f.t.logLines().last().endsWith(
            QStringLiteral("   执行一次自定义命令！ display ont autofind all")));
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"

/*
 * Drives the maintenance security-switch and fan operations through a test::TestContext. For each
 * operation it checks the GBK bytes sent over the recording channel, the settings stored and any
 * questions shown. Each slot pairs with a _data slot whose rows QTest hands over through QFETCH. A
 * security switch must send its command before it writes 真 or 假 under section 其他; a ProbingChannel
 * checks this by reading the setting at the moment of sending. Fan commands are wrapped in
 * "interface emu 0" … "quit". A speed mode or level outside the accepted range sends nothing, and
 * a refused level shows fanNoLevelMessage.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/FanControl.h"
#include "maintenance/SecuritySwitches.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;

// These enums are registered as metatypes so that QTest::addColumn and QFETCH can carry them as
// typed data columns.
Q_DECLARE_METATYPE(olt::maintenance::SecuritySwitch)
Q_DECLARE_METATYPE(olt::maintenance::FanAlarm)
Q_DECLARE_METATYPE(olt::maintenance::FanQuery)

class TestSecurityAndFans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void security_data();
    void security();
    void securitySendsBeforeStoring_data();
    void securitySendsBeforeStoring();
    void fanAlarm_data();
    void fanAlarm();
    void fanSpeedMode_data();
    void fanSpeedMode();
    void fanSpeedLevel_data();
    void fanSpeedLevel();
    void fanSpeedLevelRefusesNoSelection_data();
    void fanSpeedLevelRefusesNoSelection();
    void fanButtons_data();
    void fanButtons();
};

void TestSecurityAndFans::security_data()
{
    // Each row gives a switch, the settings key it must map to, and the exact GBK bytes expected
    // for turning it on and off.
    QTest::addColumn<SecuritySwitch>("which");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("enable");
    QTest::addColumn<QByteArray>("disable");

    QTest::newRow("IP优化全局") << SecuritySwitch::IpAttack << "IP优化全局"
                                << QByteArray("security anti-ipattack enable\r\n")
                                << QByteArray("security anti-ipattack disable\r\n");
    QTest::newRow("防御IP欺骗") << SecuritySwitch::IpSpoofing << "防御IP欺骗"
                                << QByteArray("security anti-ipspoofing enable\r\n")
                                << QByteArray("security anti-ipspoofing disable\r\n");
    QTest::newRow("防御MAC漂移") << SecuritySwitch::MacDuplicate << "防御MAC漂移"
                                 << QByteArray("security anti-macduplicate enable\r\n")
                                 << QByteArray("security anti-macduplicate disable\r\n");
    QTest::newRow("防御MAC欺骗") << SecuritySwitch::MacSpoofing << "防御MAC欺骗"
                                 << QByteArray("security anti-macspoofing enable\r\n")
                                 << QByteArray("security anti-macspoofing disable\r\n");
    // Dos is one of the switches whose disable script carries an extra "y\r\n" line that its
    // enable script lacks, so the two scripts are checked separately.
    QTest::newRow("防御DOS攻击 disable has y")
        << SecuritySwitch::Dos << "防御DOS攻击" << QByteArray("security anti-dos enable\r\n")
        << QByteArray("security anti-dos disable\r\ny\r\n");
    QTest::newRow("防御ICMP攻击") << SecuritySwitch::IcmpAttack << "防御ICMP攻击"
                                  << QByteArray("security anti-icmpattack enable\r\n")
                                  << QByteArray("security anti-icmpattack disable\r\n");
    // Loop is the row whose key, 防御环路, differs from the row name, and whose command starts with
    // "ring check" instead of "security anti-".
    QTest::newRow("防御环路功能 key 防御环路, disable has y")
        << SecuritySwitch::Loop << "防御环路" << QByteArray("ring check enable\r\n")
        << QByteArray("ring check disable\r\ny\r\n");
    QTest::newRow("防御IPV6欺骗 disable has y")
        << SecuritySwitch::Ipv6Spoofing << "防御IPV6欺骗"
        << QByteArray("security anti-ipv6spoofing enable\r\n")
        << QByteArray("security anti-ipv6spoofing disable\r\ny\r\n");
}

void TestSecurityAndFans::security()
{
    QFETCH(SecuritySwitch, which);
    QFETCH(QString, key);
    QFETCH(QByteArray, enable);
    QFETCH(QByteArray, disable);

    // securitySettingsKey is checked on its own first, so a wrong mapping fails here and not later
    // at the settings read.
    QCOMPARE(securitySettingsKey(which).keyText(), key);
    QCOMPARE(securitySettingsKey(which).sectionText(), QStringLiteral("其他"));
    // ctx() bundles the context's fake settings, log, questions, channel and clock into the
    // OpContext that the operations take.
    test::TestContext t;
    auto ctx = t.ctx();
    setSecuritySwitch(ctx, which, true);
    // Only the latest send is compared; the count check further down makes sure nothing else went
    // out.
    QCOMPARE(base::toGbk(t.channel.last()), enable);
    QCOMPARE(t.settings.read(QStringLiteral("其他"), key), QStringLiteral("真"));
    setSecuritySwitch(ctx, which, false);
    QCOMPARE(base::toGbk(t.channel.last()), disable);
    QCOMPARE(t.settings.read(QStringLiteral("其他"), key), QStringLiteral("假"));
    // Two calls give exactly two sends, so neither call may split its script or send twice.
    QCOMPARE(t.channel.sent().size(), 2);
    // Switching a security option shows no dialog and writes no log line.
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

// Both directions are run, because the stored value is seeded as the opposite of the one being
// set.
void TestSecurityAndFans::securitySendsBeforeStoring_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void TestSecurityAndFans::securitySendsBeforeStoring()
{
    QFETCH(bool, on);
    test::TestContext t;
    const QString section = QStringLiteral("其他");
    const QString key = QStringLiteral("防御DOS攻击");
    // The seed is the opposite value. If the setting were written before the send, the probe would
    // already see the new value and the first comparison would fail.
    const QString before = on ? QStringLiteral("假") : QStringLiteral("真");
    t.settings.write(section, key, before);
    test::ProbingChannel channel;
    QString atSend;
    // The probe captures the setting as it stands when the channel is handed the script.
    channel.probe = [&] { atSend = t.settings.read(section, key); };
    // The OpContext is built by hand only to put the probing channel in place of t.channel; every
    // other slot still comes from the TestContext.
    base::OpContext ctx{t.settings, t.log, t.questions, channel, t.clock, t.questions, t.questions};

    setSecuritySwitch(ctx, SecuritySwitch::Dos, on);

    // Reading the old value at send time proves the store happens after the send. The next line
    // proves it does happen.
    QCOMPARE(atSend, before);
    QCOMPARE(t.settings.read(section, key), on ? QStringLiteral("真") : QStringLiteral("假"));
}

void TestSecurityAndFans::fanAlarm_data()
{
    QTest::addColumn<FanAlarm>("alarm");
    QTest::addColumn<bool>("permit");
    QTest::addColumn<QByteArray>("expected");
    // Each of the three alarms is checked with permit and with forbid, and only the last word of
    // the middle command line changes.
    QTest::newRow("温度过高 permit")
        << FanAlarm::TemperatureHigh << true
        << QByteArray("interface emu 0\r\nfan alarmset tem-high permit\r\nquit\r\n");
    QTest::newRow("温度过高 forbid")
        << FanAlarm::TemperatureHigh << false
        << QByteArray("interface emu 0\r\nfan alarmset tem-high forbid\r\nquit\r\n");
    QTest::newRow("风扇堵转 permit")
        << FanAlarm::Blocked << true
        << QByteArray("interface emu 0\r\nfan alarmset block permit\r\nquit\r\n");
    QTest::newRow("风扇堵转 forbid")
        << FanAlarm::Blocked << false
        << QByteArray("interface emu 0\r\nfan alarmset block forbid\r\nquit\r\n");
    QTest::newRow("读温度传感器失败 permit")
        << FanAlarm::SensorReadFailure << true
        << QByteArray("interface emu 0\r\nfan alarmset read-tem-fault permit\r\nquit\r\n");
    QTest::newRow("读温度传感器失败 forbid")
        << FanAlarm::SensorReadFailure << false
        << QByteArray("interface emu 0\r\nfan alarmset read-tem-fault forbid\r\nquit\r\n");
}

void TestSecurityAndFans::fanAlarm()
{
    QFETCH(FanAlarm, alarm);
    QFETCH(bool, permit);
    QFETCH(QByteArray, expected);
    test::TestContext t;
    auto ctx = t.ctx();
    setFanAlarm(ctx, alarm, permit);
    // Each alarm change is one send holding all three lines, not three separate sends.
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QVERIFY(t.questions.shown().isEmpty());
}

void TestSecurityAndFans::fanSpeedMode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("expected"); // empty: nothing sent
    // The index follows the order of the two modes: 0 gives "auto emu", 1 gives "auto mainboard",
    // and -1 means nothing is selected.
    QTest::newRow("板内自动温控") << 0
                                  << QByteArray(
                                         "interface emu 0\r\nfan speed mode auto emu\r\nquit\r\n");
    QTest::newRow("主控指定调速")
        << 1 << QByteArray("interface emu 0\r\nfan speed mode auto mainboard\r\nquit\r\n");
    QTest::newRow("none selected") << -1 << QByteArray();
}

void TestSecurityAndFans::fanSpeedMode()
{
    QFETCH(int, index);
    QFETCH(QByteArray, expected);
    test::TestContext t;
    auto ctx = t.ctx();
    // The return value is true exactly when a script is expected. For example, index -1 returns
    // false and sends nothing.
    QCOMPARE(setFanSpeedMode(ctx, index), !expected.isEmpty());
    // For the -1 row, last() on an untouched channel must convert to an empty byte array to equal
    // the empty expectation.
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QCOMPARE(t.channel.sent().size(), expected.isEmpty() ? 0 : 1);
    QVERIFY(t.questions.shown().isEmpty());
}

void TestSecurityAndFans::fanSpeedLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("expected");
    // The level is written into the command unchanged. Rows 0 and 5 are the ends of the accepted
    // range, and 3 lies between them.
    QTest::newRow("0级") << 0 << QByteArray("interface emu 0\r\nfan speed adjust 0\r\nquit\r\n");
    QTest::newRow("3级") << 3 << QByteArray("interface emu 0\r\nfan speed adjust 3\r\nquit\r\n");
    QTest::newRow("5级") << 5 << QByteArray("interface emu 0\r\nfan speed adjust 5\r\nquit\r\n");
}

void TestSecurityAndFans::fanSpeedLevel()
{
    QFETCH(int, level);
    QFETCH(QByteArray, expected);
    test::TestContext t;
    auto ctx = t.ctx();
    QVERIFY(setFanSpeedLevel(ctx, level));
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QVERIFY(t.questions.shown().isEmpty());
}

void TestSecurityAndFans::fanSpeedLevelRefusesNoSelection_data()
{
    QTest::addColumn<int>("level");
    // -1 (no selection) and 6 (one past the top level) take the same refusal path.
    QTest::newRow("nothing selected") << -1;
    QTest::newRow("beyond 5级") << 6;
}

void TestSecurityAndFans::fanSpeedLevelRefusesNoSelection()
{
    QFETCH(int, level);
    test::TestContext t;
    auto ctx = t.ctx();
    // A refused level returns false, sends nothing, and shows fanNoLevelMessage as the only text.
    QVERIFY(!setFanSpeedLevel(ctx, level));
    QVERIFY(t.channel.sent().isEmpty());
    QCOMPARE(t.questions.texts(), QStringList{fanNoLevelMessage()});
}

void TestSecurityAndFans::fanButtons_data()
{
    QTest::addColumn<FanQuery>("query");
    QTest::addColumn<QByteArray>("expected");
    // Reset is the only query whose script includes a "y\r\n" line, yet it still shows no dialog.
    QTest::newRow("复位风扇") << FanQuery::Reset
                              << QByteArray("interface emu 0\r\nreset\r\ny\r\nquit\r\n");
    QTest::newRow("显示风扇版本号")
        << FanQuery::Version << QByteArray("interface emu 0\r\ndisplay version\r\nquit\r\n");
    QTest::newRow("查询风扇告警信息")
        << FanQuery::Alarms << QByteArray("interface emu 0\r\ndisplay fan alarm\r\nquit\r\n");
    QTest::newRow("查询风扇配置参数")
        << FanQuery::Parameters
        << QByteArray("interface emu 0\r\ndisplay fan system parameter\r\nquit\r\n");
    // The doubled blanks in this script are part of the expected bytes, so they must not be
    // collapsed.
    QTest::newRow("设定风扇调速方式: speed mode, two blanks")
        << FanQuery::SpeedMode
        << QByteArray("interface emu 0\r\ndisplay  fan  speed mode\r\nquit\r\n");
    QTest::newRow("查询风扇状态: environment")
        << FanQuery::Environment
        << QByteArray("interface emu 0\r\ndisplay fan environment info\r\nquit\r\n");
}

void TestSecurityAndFans::fanButtons()
{
    QFETCH(FanQuery, query);
    QFETCH(QByteArray, expected);
    test::TestContext t;
    auto ctx = t.ctx();
    runFanQuery(ctx, query);
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QVERIFY(t.questions.shown().isEmpty()); // the reset asks nothing either
}

// QTEST_GUILESS_MAIN runs the suite without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSecurityAndFans)
#include "tst_securityandfans.moc"

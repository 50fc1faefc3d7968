/*
 * Checks the builder for the first-time provisioning script and the flow that sends it.
 * firstTimeScript turns a FirstTimeInput into one CR LF script, which is compared whole against
 * kSample, and firstTimeBandwidthText gives the DBA maximum that goes into it. provisionFirstTime
 * asks one OK/Cancel question through the test context, then sends the script over its channel and
 * stores three values in the settings. Each case starts from sample() and changes only the fields
 * it studies, so any other difference in the output shows up against kSample.
 */
#include "provisioning/FirstTimeProvisioning.h"
#include "support/IniKeys.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::provisioning;
using base::Answer;

namespace {

// Each value is distinct enough to be found in kSample. The outer VLAN 100 and the uplink 0/19
// port 0 show up only in the VLAN lines that createVlan adds, not in kSample itself.
FirstTimeInput sample()
{
    FirstTimeInput in;
    in.bandwidthMb = QStringLiteral("100");
    in.dbaProfile = QStringLiteral("11");
    in.serviceInnerVlan = QStringLiteral("41");
    in.onDemandInnerVlan = QStringLiteral("45");
    in.gponLineProfile = QStringLiteral("1");
    in.gponServiceProfile = QStringLiteral("2");
    in.eponLineProfile = QStringLiteral("3");
    in.eponServiceProfile = QStringLiteral("4");
    in.gemPort = QStringLiteral("5");
    in.serviceEthPort = QStringLiteral("1");
    in.onDemandEthPort = QStringLiteral("2");
    in.serviceOuterVlan = QStringLiteral("100");
    in.uplinkBoard = QStringLiteral("0/19");
    in.uplinkPort = QStringLiteral("0");
    return in;
}

// Written out by hand: CR LF first, every line followed by an empty line,
// one more empty line between the GPON and EPON halves.
const QString kSample = QStringLiteral(
    "\r\n"
    "board confirm 0\r\n\r\n"
    "idle-timeout 120\r\n\r\n"
    "dba-profile add profile-id 11 profile-name \"DBA_FTTH\" type4 max 102400\r\n\r\n"
    "ont-lineprofile gpon profile-id 1 profile-name \"G_FTTH\"\r\n\r\n"
    "tcont 1 dba-profile-id 11\r\n\r\n"
    "gem add 5 eth tcont 1\r\n\r\n"
    "gem mapping 5 1 vlan 41\r\n\r\n"
    "gem mapping 5 2 vlan 45\r\n\r\n"
    "commit\r\n\r\n"
    "quit\r\n\r\n"
    "ont-srvprofile gpon profile-id 2 profile-name \"SRV_FTTH\"\r\n\r\n"
    "ont-port pots adaptive eth adaptive\r\n\r\n"
    "multicast-forward untag\r\n\r\n"
    "port vlan eth 1 translation 41 user-vlan 41\r\n\r\n"
    "port vlan eth 2 translation 45 user-vlan 45\r\n\r\n"
    "commit\r\n\r\n"
    "quit\r\n\r\n\r\n"
    "ont-lineprofile epon profile-id 3 profile-name \"E_FTTH\"\r\n\r\n"
    "llid dba-profile-id 11\r\n\r\n"
    "commit\r\n\r\n"
    "quit\r\n\r\n"
    "ont-srvprofile epon profile-id 4 profile-name \"SRV_FTTH\"\r\n\r\n"
    "ont-port pots adaptive eth adaptive\r\n\r\n"
    "port eth 1 multicast-tagstrip untag\r\n\r\n"
    "commit\r\n\r\n"
    "quit\r\n\r\n");

// These lines are appended after the profile script when a VLAN is created for outer VLAN 100 on
// uplink 0/19 port 0. The y line is expected as a line of its own between the port line and the
// description line.
const QString kVlan = QStringLiteral(
    "vlan 100 smart\r\nport vlan 100 0/19 0\r\ny\r\nvlan desc 100 description PPPOE\r\n");
// Added after kVlan, and only when qinq is set as well as createVlan.
const QString kQinq = QStringLiteral("vlan attrib 100 q-in-q\r\n");

} // namespace

class TestFirstTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeScript() { QCOMPARE(firstTimeScript(sample()), kSample); }

    // The expected maxima follow megabits times 1024, cut to an integer, with anything under 50000
    // raised to 51200. So 100 gives 102400; 48.9 gives 50073.6, cut to 50073; 48.8 gives 49971.2
    // and so 51200; 40 gives 40960 and so 51200. Text that is empty or not a number also ends at
    // 51200.
    void bandwidth_data()
    {
        QTest::addColumn<QString>("mb");
        QTest::addColumn<QString>("max");
        QTest::newRow("100") << "100"
                             << "102400";
        QTest::newRow("40 is raised") << "40"
                                      << "51200";
        QTest::newRow("48.9 truncated") << "48.9"
                                        << "50073";
        QTest::newRow("48.8 below 50000") << "48.8"
                                          << "51200";
        QTest::newRow("1000") << "1000"
                              << "1024000";
        QTest::newRow("empty") << ""
                               << "51200";
        QTest::newRow("not a number") << "abc"
                                      << "51200";
    }
    void bandwidth()
    {
        QFETCH(QString, mb);
        QFETCH(QString, max);
        // The same text must come from the helper and sit inside the full script's dba-profile
        // line, so the two cannot drift apart.
        QCOMPARE(firstTimeBandwidthText(mb), max);
        FirstTimeInput in = sample();
        in.bandwidthMb = mb;
        QVERIFY(firstTimeScript(in).contains(QStringLiteral(" type4 max ") + max +
                                             QStringLiteral("\r\n")));
    }

    // The rows cover when VLAN lines are appended. With the switch off nothing is added, even with
    // qinq set. Outer VLAN 1 adds nothing. "01" is compared as text, so it is not taken as 1 and
    // is written as typed.
    void vlanLines_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("outer");
        QTest::addColumn<bool>("qinq");
        QTest::addColumn<QString>("appended");
        QTest::newRow("switch off") << false << "100" << true << "";
        QTest::newRow("create") << true << "100" << false << kVlan;
        QTest::newRow("create with qinq") << true << "100" << true << kVlan + kQinq;
        QTest::newRow("outer 1 never") << true << "1" << true << "";
        QTest::newRow("outer 01 is not 1")
            << true << "01" << false
            << QStringLiteral("vlan 01 smart\r\nport vlan 01 0/19 0\r\ny\r\n"
                              "vlan desc 01 description PPPOE\r\n");
    }
    void vlanLines()
    {
        QFETCH(bool, create);
        QFETCH(QString, outer);
        QFETCH(bool, qinq);
        QFETCH(QString, appended);
        FirstTimeInput in = sample();
        in.createVlan = create;
        in.serviceOuterVlan = outer;
        in.qinq = qinq;
        // Everything before the appended lines must stay exactly kSample.
        QCOMPARE(firstTimeScript(in), kSample + appended);
    }

    // Placeholders are replaced in a fixed order, the bandwidth first, so a
    // field holding a later placeholder is replaced again, an earlier one not.
    void replacementOrder()
    {
        // dbaProfile holds a placeholder token that is handled after the DBA one, so it is
        // expanded a second time and the dba-profile line shows a number. gemPort holds the DBA
        // token, which was already handled, so it stays literal in the gem add line.
        FirstTimeInput in = sample();
        in.dbaProfile = QStringLiteral("*gxl*");
        in.gemPort = QStringLiteral("*dba*");
        in.gponLineProfile = QStringLiteral("102400");
        const QString s = firstTimeScript(in);
        QVERIFY(s.contains(QStringLiteral("dba-profile add profile-id 102400 profile-name")));
        QVERIFY(s.contains(QStringLiteral("gem add *dba* eth tcont 1")));
        QVERIFY(s.contains(QStringLiteral("ont-lineprofile gpon profile-id 102400 profile-name")));
    }

    void emptyFieldsLeaveNothing()
    {
        // A default FirstTimeInput leaves every field empty. Every placeholder must still vanish,
        // leaving doubled spaces and bare line ends where the values were.
        const QString s = firstTimeScript(FirstTimeInput{});
        QVERIFY(!s.contains(QLatin1Char('*')));
        QVERIFY(s.contains(QStringLiteral("gem mapping  1 vlan \r\n")));
    }

    void cancelDoesNothing()
    {
        // Cancel must stop before anything is sent or stored. The gemport key is still unset, so
        // the read falls back to the given default "none".
        test::TestContext t;
        t.questions.answer(Answer::Cancel);
        auto ctx = t.ctx();
        QVERIFY(!provisionFirstTime(ctx, sample()));
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(
            t.questions.shown().first().text,
            QStringLiteral("本次操作属于首次使用，如果已经存在数据请先在基本设置复位OLT后在开局！"
                           "确实要继续开局吗？"));
        QCOMPARE(t.questions.shown().first().buttons, base::Buttons::OkCancel);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Question);
        QVERIFY(t.channel.sent().isEmpty());
        QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("gemport"),
                                 QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // The settings are stored with the create-VLAN switch off as well.
    void okSendsAndStores()
    {
        // Ok sends kSample as a single string, then writes exactly three keys to the 基本 group in
        // the order iniKeys reports. Nothing is logged and no second question follows.
        test::TestContext t;
        t.questions.answer(Answer::Ok);
        auto ctx = t.ctx();
        QVERIFY(provisionFirstTime(ctx, sample()));
        QCOMPARE(t.channel.sent(), QStringList({kSample}));
        const QString b = QStringLiteral("基本");
        QCOMPARE(t.settings.read(b, QStringLiteral("业务外层")), QStringLiteral("100"));
        QCOMPARE(t.settings.read(b, QStringLiteral("业务内层")), QStringLiteral("41"));
        QCOMPARE(t.settings.read(b, QStringLiteral("gemport")), QStringLiteral("5"));
        QCOMPARE(test::iniKeys(t.settings.filePath(), b),
                 QStringList({QStringLiteral("业务外层"), QStringLiteral("业务内层"),
                              QStringLiteral("gemport")}));
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(t.questions.shown().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFirstTime)
#include "tst_firsttime.moc"

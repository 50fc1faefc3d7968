/*
 * End-to-end tests of the main window's bulk controls: batch registration, confirming all
 * auto-found ONTs, first-time provisioning, IPTV, VLAN set-up and ONT extraction. Each test builds
 * its own ConsoleRig against the in-process simulator and fills the fields by object name. It
 * queues the scripted answers before the press that asks them, then presses the button. Because
 * the commands run after the press returns, each test polls the simulator's device until it
 * reaches the expected state, then waits for the console to settle. Only then does it read the
 * device, the questions shown, the log lines and the saved settings.
 */
#include "support/WindowRig.h"

#include "../sim/SimClient.h"

#include "base/Gbk.h"
#include "sim/Simulator.h"
#include "support/WaitUntil.h"
#include "ui/HelpTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QtTest>

using namespace olt;
using olt::test::ConsoleRig;

namespace {

// Assumes the check box exists; a wrong name dereferences a null pointer instead of failing the
// test.
void tick(olt::test::WindowRig &w, const QString &name, bool on)
{
    w.find<QCheckBox>(name)->setChecked(on);
}

// Matches a substring anywhere in a line, so "max 204800" is found inside a longer command such as
// one that also carries other parameters.
bool hasLine(const QStringList &lines, const QString &needle)
{
    for (const QString &l : lines)
        if (l.contains(needle))
            return true;
    return false;
}

// Removes every double quote, so a name the device stores as "\"G_FTTH\"" compares equal to
// "G_FTTH".
QString unquoted(QString s)
{
    s.remove(QLatin1Char('"'));
    return s;
}

// Every test except the wiring check builds its rig from these options, with pageLines set to
// zero.
sim::SimOptions unpaged()
{
    sim::SimOptions o;
    o.pageLines = 0;
    return o;
}

} // namespace

class TestBulkProvisioning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyBulkControlIsWired()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        // Each control must be both registered as an operation and enabled right after login; the
        // failing name is passed as the message.
        for (const char *name : {"batchPreview", "batchRegister", "batchHelp", "flashConfirmAll",
                                 "openProvision", "openIptv", "vlanCreateButton",
                                 "vlanTransparentButton", "nativeSet", "extractOnts"}) {
            const QString n = QString::fromLatin1(name);
            QVERIFY2(f.operationAvailable(n), name);
            QVERIFY2(f.find<QAbstractButton>(n)->isEnabled(), name);
        }
        // The pane is emptied first, so the comparison proves the help button wrote the text. The
        // help constant uses CRLF line ends while the pane holds LF, hence the replace.
        f.setText(QStringLiteral("regPane"), QString());
        QVERIFY(f.press(QStringLiteral("batchHelp")));
        QCOMPARE(
            f.text(QStringLiteral("regPane")),
            QString(ui::help::kRegistration).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void batchOfThreeLoidOntsGetsServicePorts()
    {
        ConsoleRig f(unpaged());
        // Both GPON templates are overridden so each registered ONT gets one native-vlan command
        // and one service-port with gemport 1, which the checks below rely on.
        f.t.settings.write(
            QStringLiteral("基本"), QStringLiteral("GPON缺省"),
            QStringLiteral("ont port native-vlan 端口号 编号 eth 1 vlan 业务内层 priority 0"));
        f.t.settings.write(
            QStringLiteral("基本"), QStringLiteral("GPON业务流"),
            QStringLiteral("service-port vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
                           "multi-service user-vlan 业务内层 tag-transform translate"));
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("regMode"), QStringLiteral("LOID"));
        w.setText(QStringLiteral("regFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("regSlot"), QStringLiteral("1"));
        w.setText(QStringLiteral("regPort"), QStringLiteral("3"));
        w.setText(QStringLiteral("regOuterVlan"), QStringLiteral("300"));
        w.setText(QStringLiteral("regServiceVlan"), QStringLiteral("41"));
        // With slot 1, port 3, start 5 and padding off, (B) becomes 1, (P) 3 and (O) counts up
        // from 5, giving L-1-3-5, L-1-3-6 and so on.
        w.setText(QStringLiteral("batchPattern"), QStringLiteral("L-(B)-(P)-(O)"));
        w.setText(QStringLiteral("batchStart"), QStringLiteral("5"));
        w.setText(QStringLiteral("batchCount"), QStringLiteral("3"));
        tick(w, QStringLiteral("batchPadding"), false);

        // The preview shows five codes and sends nothing.
        const qsizetype commandsBefore = f.sim.device().commandLog().size();
        QVERIFY(f.press(QStringLiteral("batchPreview")));
        QCOMPARE(f.t.questions.texts().last(),
                 QStringLiteral("注册码：L-1-3-5\r\n注册码：L-1-3-6\r\n注册码：L-1-3-7\r\n"
                                "注册码：L-1-3-8\r\n注册码：L-1-3-9\r\n"));
        QVERIFY(f.settle());
        QCOMPARE(f.sim.device().commandLog().size(), commandsBefore);

        // The answers are consumed in the order they are asked: first the technology question,
        // then the batch confirmation. allAnswered shows both were used, and unexpected shows no
        // third question came.
        f.t.questions.answer(base::Answer::Yes); // GPON
        f.t.questions.answer(base::Answer::Yes); // register the batch
        QVERIFY(f.press(QStringLiteral("batchRegister")));
        QVERIFY(f.t.questions.allAnswered());
        QCOMPARE(f.t.questions.unexpected(), 0);

        const sim::Device &d = f.sim.device();
        // The registration commands are still in flight when press returns, so the ONT and
        // service-port counts are polled for up to 15 seconds before the device is inspected.
        OLT_TRY_COMPARE_WITH_TIMEOUT(d.ontsOnPort(0, 1, 3).size(), qsizetype(3), 15000);
        OLT_TRY_COMPARE_WITH_TIMEOUT(d.servicePortsOf(0, 1, 3).size(), qsizetype(3), 15000);
        QVERIFY(f.settle());

        QStringList loids;
        for (const sim::SimOnt &o : d.ontsOnPort(0, 1, 3)) {
            QCOMPARE(o.auth, QStringLiteral("loid"));
            QVERIFY(o.alwaysOn);
            loids << o.loid;
            const QList<sim::SimServicePort> ports = d.servicePortsOf(0, 1, 3, o.id);
            QCOMPARE(ports.size(), qsizetype(1));
            QCOMPARE(ports.first().vlan, 300);
            QCOMPARE(ports.first().userVlan, QStringLiteral("41"));
            QCOMPARE(ports.first().gemport, 1);
        }
        // Sorted because the order the device lists its ONTs in is not relied upon.
        loids.sort();
        QCOMPARE(loids, (QStringList{QStringLiteral("L-1-3-5"), QStringLiteral("L-1-3-6"),
                                     QStringLiteral("L-1-3-7")}));
        QCOMPARE(d.ontCount(), 3);

        const QStringList log = f.t.logLines();
        QCOMPARE(log.filter(QStringLiteral("批量注册GPON_ONT")).size(), 3);
        // The last log line names L-1-3-7, the third code, so the batch is logged in order and
        // stops at the count, not at the five previewed codes.
        QVERIFY(
            log.last().endsWith(QStringLiteral("   批量注册GPON_ONT，注册到0框1板3端口 "
                                               "注册方式：LOID 参数：L-1-3-7 ONT 业务VLAN：41")));
        // The registration rule and the port are written back to the settings as entered.
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("注册码规则")),
                 QStringLiteral("L-(B)-(P)-(O)"));
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("端口")),
                 QStringLiteral("3"));
    }

    void confirmAllAcceptsTheAutoFoundOntsOfAPort()
    {
        ConsoleRig f(unpaged());
        // Two auto-found GPON serials are seeded on slot 2 port 5 before login, so the confirm-all
        // sees them on its first query.
        for (const char *sn : {"4B4C565200000011", "4B4C565200000012"}) {
            sim::SimAutofind a;
            a.slot = 2;
            a.port = 5;
            a.sn = QString::fromLatin1(sn);
            f.sim.device().addAutofind(a);
        }
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("flashFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("flashSlot"), QStringLiteral("2"));
        w.setText(QStringLiteral("flashPort"), QStringLiteral("5"));
        w.setText(QStringLiteral("flashLineProfile"), QStringLiteral("2"));
        w.setText(QStringLiteral("flashServiceProfile"), QStringLiteral("1"));
        // Only the technology question is answered. The check that no unexpected question appeared
        // proves confirm-all asks nothing more.
        f.t.questions.answer(base::Answer::Yes); // GPON
        QVERIFY(f.press(QStringLiteral("flashConfirmAll")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(f.sim.device().ontsOnPort(0, 2, 5).size(), qsizetype(2),
                                     15000);
        for (const sim::SimOnt &o : f.sim.device().ontsOnPort(0, 2, 5)) {
            QCOMPARE(o.lineProfile, 2);
            QCOMPARE(o.srvProfile, 1);
        }
        QVERIFY(f.settle());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    void firstTimeProvisioningCreatesTheProfiles()
    {
        ConsoleRig f(unpaged());
        QVERIFY(f.logIn());
        sim::Device &d = f.sim.device();
        // Both profile ids are absent before the press, so finding them afterwards proves the
        // provisioning created them.
        QVERIFY(!d.dbaProfiles().contains(11));
        QVERIFY(!d.lineProfiles(false).contains(10));

        auto &w = f;
        w.setText(QStringLiteral("openBandwidth"), QStringLiteral("200"));
        w.setText(QStringLiteral("openDba"), QStringLiteral("11"));
        w.setText(QStringLiteral("openGLine"), QStringLiteral("10"));
        w.setText(QStringLiteral("openGService"), QStringLiteral("12"));
        w.setText(QStringLiteral("openELine"), QStringLiteral("13"));
        w.setText(QStringLiteral("openEService"), QStringLiteral("14"));
        w.setText(QStringLiteral("openGemport"), QStringLiteral("3"));
        w.setText(QStringLiteral("openInnerVlan"), QStringLiteral("41"));
        w.setText(QStringLiteral("openIptvInnerVlan"), QStringLiteral("45"));
        w.setText(QStringLiteral("openEthPort"), QStringLiteral("1"));
        w.setText(QStringLiteral("openIptvEthPort"), QStringLiteral("2"));
        w.setText(QStringLiteral("openOuterVlan"), QStringLiteral("120"));
        w.setText(QStringLiteral("openUplinkBoard"), QStringLiteral("0/19"));
        w.setText(QStringLiteral("openUplinkPort"), QStringLiteral("0"));
        tick(w, QStringLiteral("openServiceOn"), true);
        tick(w, QStringLiteral("openQinq"), true);

        f.t.questions.answer(base::Answer::Ok);
        QVERIFY(f.press(QStringLiteral("openProvision")));
        QCOMPARE(f.t.questions.unexpected(), 0);
        // The EPON service profile (14) is the one the test polls for; once it exists, settle
        // waits for the rest of the conversation.
        OLT_TRY_VERIFY_WITH_TIMEOUT(d.srvProfiles(true).contains(14), 15000);
        QVERIFY(f.settle());

        QVERIFY(d.dbaProfiles().contains(11));
        QCOMPARE(unquoted(d.dbaProfiles().value(11).name), QStringLiteral("DBA_FTTH"));
        QVERIFY(d.lineProfiles(false).contains(10));
        QCOMPARE(unquoted(d.lineProfiles(false).value(10).name), QStringLiteral("G_FTTH"));
        QVERIFY(hasLine(d.lineProfiles(false).value(10).lines,
                        QStringLiteral("gem mapping 3 1 vlan 41")));
        QVERIFY(hasLine(d.lineProfiles(false).value(10).lines,
                        QStringLiteral("tcont 1 dba-profile-id 11")));
        QVERIFY(d.srvProfiles(false).contains(12));
        QVERIFY(hasLine(d.srvProfiles(false).value(12).lines,
                        QStringLiteral("port vlan eth 2 translation 45 user-vlan 45")));
        QVERIFY(d.lineProfiles(true).contains(13));
        QCOMPARE(unquoted(d.lineProfiles(true).value(13).name), QStringLiteral("E_FTTH"));
        // The EPON service profile is expected to carry the same name as the GPON one (12).
        QCOMPARE(unquoted(d.srvProfiles(true).value(14).name),
                 unquoted(d.srvProfiles(false).value(12).name));

        QVERIFY(d.vlans().contains(120));
        QCOMPARE(d.vlans().value(120).uplinkPorts, QStringList{QStringLiteral("0/19 0")});
        QCOMPARE(d.vlans().value(120).attribute, QStringLiteral("q-in-q"));
        // The bandwidth field of 200 reaches the device as 200 × 1024 = 204800 in a DBA command.
        QVERIFY(hasLine(d.commandLog(), QStringLiteral("max 204800")));
        // Provisioning saves the outer VLAN and gemport to the 基本 section, as later registrations
        // read them.
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("业务外层")),
                 QStringLiteral("120"));
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("gemport")),
                 QStringLiteral("3"));
    }

    void iptvCreatesBothVlansAndTheMulticastVlan()
    {
        ConsoleRig f(unpaged());
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("openIptvOuterVlan"), QStringLiteral("3444"));
        w.setText(QStringLiteral("openIptvInnerVlan"), QStringLiteral("45"));
        w.setText(QStringLiteral("openMulticastVlan"), QStringLiteral("3501"));
        w.setText(QStringLiteral("openIptvUplinkBoard"), QStringLiteral("0/19"));
        w.setText(QStringLiteral("openIptvUplinkPort"), QStringLiteral("1"));

        const qsizetype shownBefore = f.t.questions.shown().size();
        QVERIFY(f.press(QStringLiteral("openIptv")));
        QCOMPARE(f.t.questions.shown().size(), shownBefore); // sent without a question
        sim::Device &d = f.sim.device();
        // Polled because the multicast VLAN's igmp lines are the last to reach the device.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            hasLine(d.multicastVlans().value(3501), QStringLiteral("igmp uplink-port")), 15000);
        QVERIFY(f.settle());

        // The on-demand VLAN 3444 and the multicast VLAN 3501 must both be smart VLANs carried on
        // the same uplink 0/19 port 1.
        for (int vlan : {3444, 3501}) {
            QVERIFY(d.vlans().contains(vlan));
            QCOMPARE(d.vlans().value(vlan).type, QStringLiteral("smart"));
            QCOMPARE(d.vlans().value(vlan).uplinkPorts, QStringList{QStringLiteral("0/19 1")});
        }
        QCOMPARE(unquoted(d.vlans().value(3444).description), QStringLiteral("IPTV_DIANBO"));
        QCOMPARE(unquoted(d.vlans().value(3501).description), QStringLiteral("IPTV_ZUBO"));
        QVERIFY(hasLine(d.multicastVlans().value(3501), QStringLiteral("igmp uplink-port 0/19/1")));
        QVERIFY(hasLine(d.multicastVlans().value(3501), QStringLiteral("igmp mode proxy")));
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("组播VLAN")),
                 QStringLiteral("3501"));
        QCOMPARE(f.t.settings.read(QStringLiteral("基本"), QStringLiteral("点播外层")),
                 QStringLiteral("3444"));
    }

    void vlanSetUpCreatesTransfersAndStripsAVlan()
    {
        ConsoleRig f(unpaged());
        QVERIFY(f.logIn());
        auto &w = f;
        sim::Device &d = f.sim.device();

        w.setText(QStringLiteral("vlanCreate"), QStringLiteral("200"));
        w.setText(QStringLiteral("vlanType"), QStringLiteral("smart"));
        w.setText(QStringLiteral("vlanDescription"), QStringLiteral("users"));
        tick(w, QStringLiteral("vlanQinq"), true);
        f.t.questions.answer(base::Answer::Ok);
        QVERIFY(f.press(QStringLiteral("vlanCreateButton")));
        // The VLAN exists as soon as its create command lands, before its description does, so the
        // wait also requires a description.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            d.vlans().contains(200) && !d.vlans().value(200).description.isEmpty(), 15000);
        QVERIFY(f.settle());
        QCOMPARE(d.vlans().value(200).type, QStringLiteral("smart"));
        QCOMPARE(d.vlans().value(200).attribute, QStringLiteral("q-in-q"));
        QCOMPARE(unquoted(d.vlans().value(200).description), QStringLiteral("users"));
        QCOMPARE(f.t.settings.read(QStringLiteral("配置"), QStringLiteral("创建VLAN")),
                 QStringLiteral("200"));

        // The port list takes the drop-down's entry as it stands.
        w.setText(QStringLiteral("vlanUplinkBoard"), QStringLiteral("0/19"));
        w.setText(QStringLiteral("vlanUplinkPort"), QStringLiteral("0-3"));
        f.t.questions.answer(base::Answer::Ok);
        QVERIFY(f.press(QStringLiteral("vlanTransparentButton")));
        QVERIFY(f.settle());
        // The port field's range "0-3" must reach the device verbatim in one command.
        QVERIFY(d.commandLog().contains(QStringLiteral("port vlan 200 0/19 0-3")));
        QCOMPARE(f.t.settings.read(QStringLiteral("配置"), QStringLiteral("透传")),
                 QStringLiteral("0/19"));
        QCOMPARE(f.t.settings.read(QStringLiteral("配置"), QStringLiteral("创建端口")),
                 QStringLiteral("0-3"));

        w.setText(QStringLiteral("nativeType"), QStringLiteral("giu"));
        w.setText(QStringLiteral("nativeBoard"), QStringLiteral("0/19"));
        w.setText(QStringLiteral("nativePort"), QStringLiteral("2"));
        w.setText(QStringLiteral("nativeVlan"), QStringLiteral("200"));
        f.t.questions.answer(base::Answer::Ok);
        QVERIFY(f.press(QStringLiteral("nativeSet")));
        // The simulator keeps native VLANs in its settings map under the interface type, board and
        // port.
        const QString nativeKey = QStringLiteral("native-vlan giu-0/19 2");
        OLT_TRY_COMPARE_WITH_TIMEOUT(d.settings().value(nativeKey), QStringLiteral("200"), 15000);
        QVERIFY(f.settle());
        QCOMPARE(f.t.settings.read(QStringLiteral("配置"), QStringLiteral("默认VLAN")),
                 QStringLiteral("200"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    void extractionReadsTheSimulatorsBackup()
    {
        ConsoleRig f(unpaged());
        sim::Device &d = f.sim.device();
        // Builds a GPON ONT with service profile 1 and a description on the given slot and port;
        // the other fields keep the SimOnt defaults.
        auto gpon = [](int slot, int port, const QString &sn, const QString &desc) {
            sim::SimOnt o;
            o.slot = slot;
            o.port = port;
            o.sn = sn;
            o.srvProfile = 1;
            o.description = desc;
            return o;
        };
        QVERIFY(d.addOnt(
                    gpon(1, 0, QStringLiteral("4B4C565200000001"), QStringLiteral("room12"))) >= 0);
        QVERIFY(d.addOnt(gpon(3, 7, QStringLiteral("4B4C565200000004"), QStringLiteral("二楼"))) >=
                0);
        sim::SimOnt e;
        e.epon = true;
        e.slot = 4;
        e.port = 2;
        e.auth = QStringLiteral("mac");
        e.mac = QStringLiteral("0011-2233-4455");
        e.management = QStringLiteral("oam");
        e.lineProfile = 2;
        e.srvProfile = 2;
        e.description = QStringLiteral("e1");
        QVERIFY(d.addOnt(e) >= 0);
        QVERIFY(f.logIn());

        // The settings directory is where extraction looks for the backup and writes GPON.txt and
        // EPON.txt.
        const QString dir = f.t.settings.directory();
        // No backup yet: the error, and no output files.
        QVERIFY(f.press(QStringLiteral("extractOnts")));
        QCOMPARE(f.t.questions.texts().last(),
                 QStringLiteral("未检测到OLT备份文件，请备份后重新提取！"));
        QCOMPARE(f.t.questions.shown().last().icon, base::Icon::Error);
        // On the missing-backup error, no output file may be created.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/GPON.txt")));

        // The backup as the OLT prints it, fetched over a session of its own.
        sim::test::SimClient client(f.sim.port());
        QVERIFY(client.loginLikeConsole(f.sim.options().user.toLatin1(),
                                        f.sim.options().password.toLatin1()));
        // The [bbs-config] marker shows the reply holds the configuration. The bytes the client
        // gathered are then saved as MA5680T.cfg in the settings directory.
        const QString reply = client.command(QStringLiteral("display current-configuration\r\n"));
        QVERIFY(reply.contains(QStringLiteral("[bbs-config]")));
        QFile cfg(dir + QStringLiteral("/MA5680T.cfg"));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(client.since());
        cfg.close();
        // A stale GPON.txt with an extra line is written first, so the exact comparison below
        // proves extraction replaces the file rather than appending.
        QFile stale(dir + QStringLiteral("/GPON.txt"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old line\r\n");
        stale.close();

        QVERIFY(f.press(QStringLiteral("extractOnts")));
        QCOMPARE(f.t.questions.texts().last(),
                 QStringLiteral("数据提取成功，请核对程序根目录下记事本文件！"));
        QVERIFY(f.t.logLines().last().endsWith(QStringLiteral("   提取OLT配置文件ONT数据成功")));

        // An unreadable file yields "missing", so a failed comparison shows why instead of an
        // empty array.
        auto read = [&dir](const QString &name) {
            QFile file(dir + QLatin1Char('/') + name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        };
        const sim::SimOnt *first = d.findBySn(QStringLiteral("4B4C565200000001"));
        const sim::SimOnt *second = d.findBySn(QStringLiteral("4B4C565200000004"));
        QVERIFY(first && second);
        // GPON.txt is expected in GBK with CRLF ends: one line per ONT, giving slot, port, ONT id,
        // the quoted serial and the description. For example: 1 0 <id> "4B4C565200000001" room12.
        QCOMPARE(read(QStringLiteral("GPON.txt")),
                 base::toGbk(QStringLiteral("1 0 %1 \"4B4C565200000001\" room12\r\n"
                                            "3 7 %2 \"4B4C565200000004\" 二楼\r\n")
                                 .arg(first->id)
                                 .arg(second->id)));
        const sim::SimOnt *epon = d.findByMac(QStringLiteral("0011-2233-4455"));
        QVERIFY(epon);
        // EPON.txt lists the MAC-authenticated ONT unquoted as slot, port, id, MAC and
        // description. It is compared as Latin-1 bytes.
        QCOMPARE(read(QStringLiteral("EPON.txt")),
                 QStringLiteral("4 2 %1 0011-2233-4455 e1\r\n").arg(epon->id).toLatin1());
    }
};

// A full application object, since the tests build and press real widgets.
QTEST_MAIN(TestBulkProvisioning)
#include "tst_bulkprovisioning.moc"

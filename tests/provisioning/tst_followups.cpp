/*
 * Checks RegistrationFollowUps, which reacts to OLT replies handed to it as text. autoFound
 * registers the first auto-found terminal, registrationReply handles the answer to an ont add,
 * lookupReply a by-sn or by-mac lookup, and servicePortReply a service-port listing. They share
 * one RegistrationState with RegistrationFlows, whose fields link the steps of an unattended
 * relocation: an automatic registration marks itself outstanding, a duplicate refusal of that
 * terminal sends a lookup and stores relocationQueryIdentity, and the matching lookup answer
 * deletes the old registration once. connectionChanged, a new autoRegistrationCycle, operator
 * commands and the reply time-out on the test clock end whatever is outstanding.
 */
#include "FakeRegistrationWindow.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/RegistrationFollowUps.h"
#include "provisioning/RegistrationState.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::provisioning;

namespace {

// Two serials that differ, used to tell the registered terminal from another one.
const QString kSn = QStringLiteral("4B4C565211E70E9A");
const QString kSn2 = QStringLiteral("4B4C5652DE135E2D");
// A MAC in the four-four-four form that the EPON rows expect.
const QString kMac = QStringLiteral("00E0-FC12-3456");

// One auto-found block as the OLT prints it in Chinese mode.
QString record(const QString &fsp, const QString &sn, const QString &mac)
{
    QString r =
        QStringLiteral(
            "   ----------------------------------------------------------------------------\r\n"
            "   序号                : 1\r\n   框/槽/端口          : %1\r\n")
            .arg(fsp);
    // A null sn or mac leaves its line out. An empty string still writes the label with nothing
    // after it. The rows use both to cover absent and blank values.
    if (!sn.isNull())
        r += QStringLiteral("   ONT SN              : %1\r\n").arg(sn);
    r += QStringLiteral("   密码                : 0x00000000000000000000\r\n"
                        "   逻辑标识            :\r\n   生产厂商ID          : KLVR\r\n");
    if (!mac.isNull())
        r += QStringLiteral("   ONT MAC             : %1\r\n").arg(mac);
    r += QStringLiteral("   ONT自动发现时间     : 2000-01-01 00:00:00+00:00\r\n");
    return r;
}

QString autofind(const QStringList &records)
{
    // Puts the records between the command echo and the closing rule and prompt, forming one
    // complete reply.
    return QStringLiteral("display ont autofind all\r\n") + records.join(QString()) +
           QStringLiteral("   "
                          "------------------------------------------------------------------------"
                          "----\r\n\r\n"
                          "MA5680T(config)#");
}

QString gponAdd(const QString &sn)
{
    // Echo of the GPON script that auto-registration sends for a terminal found at 0/2/1, as the
    // OLT reflects it with its interface prompt.
    return QStringLiteral(
               "interface gpon 0/2\r\n\r\nMA5680T(config-if-gpon-0/2)#ont add 1 sn-auth %1 "
               "omci ont-lineprofile-id 1 ont-srvprofile-id 1 desc 2024-03-07\r\n")
        .arg(sn);
}

QString refusedSn(const QString &sn)
{
    // The same echo followed by a duplicate-serial failure, so the refusal names sn as the refused
    // terminal.
    return gponAdd(sn) +
           QStringLiteral("  失败: 序列码已经存在\r\n\r\nMA5680T(config-if-gpon-0/2)#quit\r\n"
                          "\r\nMA5680T(config)#");
}

QString refusedMac(const QString &mac)
{
    // EPON counterpart: the echoed mac-auth script refused because the MAC already exists.
    return QStringLiteral("interface epon 0/2\r\nont add 1 mac-auth %1 oam ont-lineprofile-id 2 "
                          "ont-srvprofile-id 2 desc 2024-03-07\r\n  失败: MAC地址已存在\r\nquit\r\n"
                          "MA5680T(config)#")
        .arg(mac);
}

// The answer to a by-sn lookup: where the terminal is registered.
QString lookup(const QString &queried, const QString &fsp, const QString &ont, const QString &sn)
{
    // queried is the identity in the echoed command and sn the one in the answer. Letting them
    // differ checks that both must match the outstanding query. The three labelled values used are
    // F/S/P, ONT number and serial.
    return QStringLiteral(
               "display ont info by-sn %1\r\n"
               "  -----------------------------------------------------------------------------\r\n"
               "  框/槽/端口              : %2\r\n  ONT编号                 : %3\r\n"
               "  控制标志                : 激活\r\n  运行状态                : 在线\r\n"
               "  序列号                  : %4 (KLVR-11E70E9A)\r\n  管理方式                : "
               "OMCI\r\n"
               "  描述                    : 2024-03-07\r\n"
               "  最后上线时间            : 2018-04-06 19:09:27+08:00\r\n\r\nMA5680T(config)#")
        .arg(queried, fsp, ont, sn);
}

QString macLookup(const QString &queried, const QString &mac)
{
    // Always places the terminal at 0/3/1 as ONT 7.
    return QStringLiteral("display ont info by-mac %1\r\n  框/槽/端口              : 0/3/1\r\n"
                          "  ONT编号                 : 7\r\n  MAC地址                 : %2\r\n"
                          "\r\nMA5680T(config)#")
        .arg(queried, mac);
}

// The deletion expected for a GPON terminal found at 0/1/0 as ONT 4 with no stored gemport, so
// gemport 1 is used.
const QString kGponDelete =
    QStringLiteral("undo service-port port 0/1/0 ont 4 gemport 1\r\n\r\ny\r\n"
                   "interface gpon 0/1\r\nont delete 0 4\r\nquit\r\n");

// Members are initialised in declaration order, so followUps is built after the context, state and
// window it is given. The constructor ticks the window's automatic option and turns the relocation
// switch on, which is the setup most cases need.
struct Rig
{
    test::TestContext t;
    test::FakeRegistrationWindow window;
    RegistrationState state;
    RegistrationFollowUps followUps{t.ctx(), state, window};

    Rig()
    {
        window.autoTicked = true;
        t.settings.writeSwitch("OLT", "自动移机", true);
    }
};

} // namespace

class TestFollowUps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // flag is the expected state.technology: 1 after a GPON registration, 0 after EPON, and the
    // preset 7 when nothing is registered. A record with a real SN is GPON even when it also has a
    // MAC, and a dash counts as absent. Only the first record is used. An SN, MAC or F/S/P not of
    // the expected shape stops the registration.
    void autoFound_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("script"); // empty: nothing sent
        QTest::addColumn<QString>("logText");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("fsp");
        QTest::addColumn<QString>("identity");

        // Registration at 0/1/0 goes to interface 0/1 as ONT 0, with the bracketed suffix dropped
        // from the serial. GPON uses profiles 1 and EPON 2 here, and the log ends with service
        // VLAN 100.
        const QString gpon = QStringLiteral(
            "interface gpon 0/1\r\nont add 0 sn-auth 4B4C565211E70E9A omci ont-lineprofile-id 1 "
            "ont-srvprofile-id 1 desc 2024-03-07\r\nquit\r\n");
        const QString epon = QStringLiteral(
            "interface epon 0/2\r\nont add 1 mac-auth 00E0-FC12-3456 oam ont-lineprofile-id 2 "
            "ont-srvprofile-id 2 desc 2024-03-07\r\nquit\r\n");
        const QString gponLog = QStringLiteral("08:05:09   自动注册GPON-ONT，注册到0/1/0 "
                                               "注册序列号：4B4C565211E70E9A ONT 业务VLAN：100");
        const QString eponLog = QStringLiteral("08:05:09   自动注册EPON-ONT，注册到0/2/1 "
                                               "注册序列号：00E0-FC12-3456 ONT 业务VLAN：100");

        QTest::newRow("GPON record with a MAC line registers once, as GPON")
            << autofind({record("0/1/0", kSn + " (KLVR-11E70E9A)", "1234-ABCD-1234")}) << gpon
            << gponLog << 1 << "0/1/0" << kSn;
        QTest::newRow("GPON record whose MAC is a dash")
            << autofind({record("0/1/0", kSn + " (KLVR-11E70E9A)", "-")}) << gpon << gponLog << 1
            << "0/1/0" << kSn;
        QTest::newRow("EPON record without SN") << autofind({record("0/2/1", QString(), kMac)})
                                                << epon << eponLog << 0 << "0/2/1" << kMac;
        QTest::newRow("EPON record with an empty SN")
            << autofind({record("0/2/1", "", kMac)}) << epon << eponLog << 0 << "0/2/1" << kMac;
        QTest::newRow("first record only, GPON then EPON")
            << autofind({record("0/1/0", kSn + " (KLVR-11E70E9A)", "-"),
                         record("0/2/1", QString(), kMac)})
            << gpon << gponLog << 1 << "0/1/0" << kSn;
        QTest::newRow("first record only, at its own F/S/P")
            << autofind({record("0/2/1", QString(), kMac),
                         record("0/1/0", kSn + " (KLVR-11E70E9A)", "-")})
            << epon << eponLog << 0 << "0/2/1" << kMac;
        QTest::newRow("nothing found")
            << QStringLiteral(
                   "display ont autofind all\r\n  失败: 不存在自动发现的ONT\r\nMA5680T(config)#")
            << ""
            << "" << 7 << ""
            << "";
        QTest::newRow("SN of the wrong shape")
            << autofind({record("0/1/0", "4B4C5652\r\nundo", "-")}) << ""
            << "" << 7 << ""
            << "";
        QTest::newRow("SN with a command after it")
            << autofind({record("0/1/0", "4B4C565211E70E9A;reboot", "-")}) << ""
            << "" << 7 << ""
            << "";
        QTest::newRow("MAC of the wrong shape")
            << autofind({record("0/2/1", QString(), "00E0-FC12-3456-77")}) << ""
            << "" << 7 << ""
            << "";
        QTest::newRow("F/S/P of the wrong shape") << autofind({record("0/1/x", kSn, "-")}) << ""
                                                  << "" << 7 << ""
                                                  << "";
        QTest::newRow("no F/S/P")
            << QStringLiteral("display ont autofind all\r\n   ONT SN : %1\r\nMA5680T(config)#")
                   .arg(kSn)
            << ""
            << "" << 7 << ""
            << "";
        QTest::newRow("neither SN nor MAC") << autofind({record("0/1/0", "-", "-")}) << ""
                                            << "" << 7 << ""
                                            << "";
    }
    void autoFound()
    {
        QFETCH(QString, reply);
        QFETCH(QString, script);
        QFETCH(QString, logText);
        QFETCH(int, flag);
        QFETCH(QString, fsp);
        QFETCH(QString, identity);
        Rig r;
        r.state.technology = 7; // untouched unless a terminal is registered
        r.followUps.autoFound(reply);
        QCOMPARE(r.t.channel.sent(), script.isEmpty() ? QStringList{} : QStringList{script});
        QCOMPARE(r.t.logLines(), logText.isEmpty() ? QStringList{} : QStringList{logText});
        QCOMPARE(r.state.technology, flag);
        QCOMPARE(r.state.lastAutoFsp, fsp);
        QCOMPARE(r.state.lastAutoIdentity, identity);
        // A sent script leaves the registration outstanding until its ont add answer comes.
        QCOMPARE(r.state.autoRegistrationOutstanding, !script.isEmpty());
        // A skipped terminal always says why, unless nothing was found at all.
        QCOMPARE(r.window.notes.isEmpty(),
                 !script.isEmpty() || reply.contains(QStringLiteral("不存在自动发现的ONT")));
    }

    void autoFoundNeedsTheSwitch()
    {
        // With the window's automatic option unticked nothing is registered, even though the
        // relocation switch is on.
        Rig r;
        r.window.autoTicked = false;
        r.followUps.autoFound(autofind({record("0/1/0", kSn, "-")}));
        QVERIFY(r.t.channel.sent().isEmpty());
        QVERIFY(!r.state.autoRegistrationOutstanding);
    }

    void autoFoundUsesProfilesAndVlan()
    {
        Rig r;
        // Stored line and service profiles replace the ones used otherwise in the script, and the
        // stored service VLAN appears at the end of the log line.
        r.t.settings.write("基本", "G线路模板", "10");
        r.t.settings.write("基本", "G业务模板", "20");
        r.t.settings.write("基本", "业务VLAN", "300");
        r.followUps.autoFound(autofind({record("0/1/0", kSn, "-")}));
        QCOMPARE(
            r.t.channel.sent(),
            QStringList{"interface gpon 0/1\r\nont add 0 sn-auth 4B4C565211E70E9A omci "
                        "ont-lineprofile-id 10 ont-srvprofile-id 20 desc 2024-03-07\r\nquit\r\n"});
        QVERIFY(r.t.logLines().value(0).endsWith(QStringLiteral(" ONT 业务VLAN：300")));
    }

    // Which "ont add" replies may start a relocation.
    void relocationQuery_data()
    {
        // A refusal leads to a lookup only when relocation is on, the refused terminal is the one
        // auto-registered, and that registration is still outstanding. A manual registration in
        // between, or a cleared flag, blocks it, and an SN refusal does not match a registered
        // MAC. The lookup kind follows the identity: by-sn for a serial, by-mac for a MAC.
        QTest::addColumn<bool>("relocationOn");
        QTest::addColumn<QString>("registration"); // "auto", "manual" or "none"
        QTest::addColumn<QString>("registered");   // the identity auto-registered
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("sent");

        QTest::newRow("duplicate SN, relocation off")
            << false << "auto" << kSn << refusedSn(kSn) << QStringList{};
        QTest::newRow("duplicate SN after an automatic registration")
            << true << "auto" << kSn << refusedSn(kSn)
            << QStringList{"display ont info by-sn 4B4C565211E70E9A\r\n"};
        QTest::newRow("duplicate MAC after an automatic registration")
            << true << "auto" << kMac << refusedMac(kMac)
            << QStringList{"display ont info by-mac 00E0-FC12-3456\r\n"};
        QTest::newRow("duplicate SN after a manual registration")
            << true << "manual" << kSn << refusedSn(kSn) << QStringList{};
        QTest::newRow("duplicate SN, no registration outstanding")
            << true << "none" << kSn << refusedSn(kSn) << QStringList{};
        QTest::newRow("refusal of another terminal")
            << true << "auto" << kSn << refusedSn(kSn2) << QStringList{};
        QTest::newRow("SN refusal while a MAC was registered")
            << true << "auto" << kMac << refusedSn(kMac) << QStringList{};
    }
    void relocationQuery()
    {
        QFETCH(bool, relocationOn);
        QFETCH(QString, registration);
        QFETCH(QString, registered);
        QFETCH(QString, reply);
        QFETCH(QStringList, sent);
        Rig r;
        r.t.settings.writeSwitch("OLT", "自动移机", relocationOn);
        const bool gpon = registered == kSn;
        r.followUps.autoFound(autofind(
            {gpon ? record("0/2/1", registered, "-") : record("0/2/1", QString(), registered)}));
        // The automatic registration goes out even with relocation off; the switch only governs
        // what follows a refusal.
        QCOMPARE(r.t.channel.sent().size(), 1);
        if (registration == QLatin1String("manual")) {
            // A manual registerOnt of the same terminal clears the outstanding flag, so the
            // refusal that follows is treated as manual.
            RegistrationFlows flows(r.t.ctx(), r.state, r.window);
            r.t.questions.answer(base::Answer::Yes);
            r.t.questions.answer(base::Answer::Yes);
            replies::AutoFoundRow row;
            row.fsp = "0/2/1";
            (gpon ? row.serial : row.mac) = registered;
            QVERIFY(flows.registerOnt(row));
        } else if (registration == QLatin1String("none")) {
            r.state.autoRegistrationOutstanding = false;
        }
        // Cleared so that only what registrationReply sends is compared.
        r.t.channel.clear();

        r.followUps.registrationReply(reply);
        QCOMPARE(r.t.channel.sent(), sent);
        // The queried identity is remembered exactly when a lookup was sent.
        QCOMPARE(r.state.relocationQueryIdentity, sent.isEmpty() ? QString() : registered);
    }

    // Which lookup answers may delete a registration.
    void relocationDeletion_data()
    {
        // Deletion needs an outstanding query for the echoed identity, the same identity in the
        // answer, all three labelled values, relocation still on, and an F/S/P and ONT number of
        // the right shape. The outstanding identity is cleared in every row except the lookup of
        // another terminal, which leaves the query waiting.
        QTest::addColumn<QString>("outstanding"); // relocation query identity, empty: none
        QTest::addColumn<bool>("relocationOn");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("logText");
        QTest::addColumn<QString>("left"); // outstanding afterwards

        const QString gponLog = QStringLiteral("08:05:09   GPON移机删除成功，已删除 0/1/0 ONT号：4 "
                                               "SN：4B4C565211E70E9A(KLVR-11E70E9A) 的ONT设备");
        QTest::newRow("answer to the relocation query")
            << kSn << true << lookup(kSn, "0/1/0", "4", kSn) << QStringList{kGponDelete} << gponLog
            << "";
        QTest::newRow("operator's own lookup, nothing outstanding")
            << "" << true << lookup(kSn, "0/1/0", "4", kSn) << QStringList{} << ""
            << "";
        QTest::newRow("operator's lookup of another terminal while one is outstanding")
            << kSn << true << lookup(kSn2, "0/1/0", "4", kSn2) << QStringList{} << "" << kSn;
        QTest::newRow("answer naming another identity")
            << kSn << true << lookup(kSn, "0/1/0", "4", kSn2) << QStringList{} << ""
            << "";
        QTest::newRow("fewer than three labelled values")
            << kSn << true
            << QStringLiteral(
                   "display ont info by-sn %1\r\n  框/槽/端口 : 0/1/0\r\n  ONT编号 : 4\r\n"
                   "  失败: ONT不存在\r\nMA5680T(config)#")
                   .arg(kSn)
            << QStringList{} << ""
            << "";
        QTest::newRow("relocation turned off meanwhile")
            << kSn << false << lookup(kSn, "0/1/0", "4", kSn) << QStringList{} << ""
            << "";
        QTest::newRow("F/S/P of the wrong shape")
            << kSn << true << lookup(kSn, "0/1/0;y", "4", kSn) << QStringList{} << ""
            << "";
        QTest::newRow("ONT number of the wrong shape")
            << kSn << true << lookup(kSn, "0/1/0", "4 y", kSn) << QStringList{} << ""
            << "";
        // EPON deletion at 0/3/1 leaves out the gemport and uses interface epon 0/3, port 1, ONT
        // 7.
        QTest::newRow("EPON answer to the relocation query")
            << kMac << true << macLookup(kMac, kMac)
            << QStringList{"undo service-port port 0/3/1 ont 7\r\n\r\ny\r\ninterface epon 0/3\r\n"
                           "ont delete 1 7\r\nquit\r\n"}
            << "08:05:09   EPON移机删除成功，已删除 0/3/1 ONT号：7 MAC：00E0-FC12-3456 的ONT设备"
            << "";
        QTest::newRow("EPON answer naming another MAC")
            << kMac << true << macLookup(kMac, "00E0-FC12-9999") << QStringList{} << ""
            << "";
    }
    void relocationDeletion()
    {
        QFETCH(QString, outstanding);
        QFETCH(bool, relocationOn);
        QFETCH(QString, reply);
        QFETCH(QStringList, sent);
        QFETCH(QString, logText);
        QFETCH(QString, left);
        Rig r;
        r.t.settings.writeSwitch("OLT", "自动移机", relocationOn);
        r.state.relocationQueryIdentity = outstanding;
        r.followUps.lookupReply(reply);
        QCOMPARE(r.t.channel.sent(), sent);
        QCOMPARE(r.t.logLines(), logText.isEmpty() ? QStringList{} : QStringList{logText});
        QCOMPARE(r.state.relocationQueryIdentity, left);
    }

    void relocationAnswerIsUsedOnce()
    {
        // The first answer deletes and clears the identity, so the second, identical answer finds
        // nothing outstanding and sends nothing.
        Rig r;
        r.state.relocationQueryIdentity = kSn;
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        QCOMPARE(r.t.channel.sent(), QStringList{kGponDelete});
    }

    // Auto-find, refusal, lookup, deletion: the whole unattended relocation.
    void relocationRoundTrip()
    {
        Rig r;
        // The stored gemport 2 replaces gemport 1 in the deletion script.
        r.t.settings.write("基本", "gemport", "2");
        r.followUps.autoFound(autofind({record("0/2/1", kSn + " (KLVR-11E70E9A)", "-")}));
        r.followUps.registrationReply(refusedSn(kSn));
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        QCOMPARE(r.t.channel.sent().size(), 3);
        QCOMPARE(r.t.channel.sent().at(1),
                 QStringLiteral("display ont info by-sn 4B4C565211E70E9A\r\n"));
        QCOMPARE(r.t.channel.sent().at(2),
                 QStringLiteral("undo service-port port 0/1/0 ont 4 gemport 2\r\n\r\ny\r\n"
                                "interface gpon 0/1\r\nont delete 0 4\r\nquit\r\n"));
        // One log line for the registration and one for the deletion; the lookup query logs
        // nothing.
        QCOMPARE(r.t.logLines().size(), 2);
        QVERIFY(r.state.relocationQueryIdentity.isEmpty());
        QVERIFY(!r.state.autoRegistrationOutstanding);
    }

    // With the link down the console's own scripts do not go, and nothing
    // is logged as done: neither the automatic registration nor the
    // relocation's deletion; a relocation query that did not go is not
    // waited for.
    void followUpsThatDidNotGoLogNothing()
    {
        Rig r;
        // Each script is still handed to the refusing channel, so the sent count grows with each
        // step.
        r.t.channel.setAccept(false);
        r.followUps.autoFound(autofind({record("0/2/1", kSn + " (KLVR-11E70E9A)", "-")}));
        QCOMPARE(r.t.channel.sent().size(), 1);
        QCOMPARE(r.t.logLines(), QStringList());
        r.followUps.registrationReply(refusedSn(kSn));
        QCOMPARE(r.t.channel.sent().size(), 2);
        QCOMPARE(r.t.channel.sent().at(1),
                 QStringLiteral("display ont info by-sn 4B4C565211E70E9A\r\n"));
        // The by-sn query was refused, so nothing waits for its answer.
        QVERIFY(r.state.relocationQueryIdentity.isEmpty());

        // Set by hand to reach the deletion step, which is attempted but not logged.
        r.state.relocationQueryIdentity = kSn;
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        QCOMPARE(r.t.channel.sent().size(), 3);
        QCOMPARE(r.t.channel.sent().at(2), kGponDelete);
        QCOMPARE(r.t.logLines(), QStringList());
    }

    // The console's own query, answered on the same connection before the
    // operator sent anything, is the only way to a relocation.
    void relocationNeedsItsOwnQueryAnswered_data()
    {
        // Only an operator command counted after the query was stored cancels the relocation, with
        // a note naming the terminal; one counted before it does not. A connection change drops
        // the query without a note; a new cycle drops it with a note.
        QTest::addColumn<QString>("between"); // what happens between query and answer
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("nothing") << "" << true << QStringList{};
        QTest::newRow("operator command before the query")
            << "operator before" << true << QStringList{};
        QTest::newRow("operator command after the query")
            << "operator" << false
            << QStringList{"移机已跳过：等待4B4C565211E70E9A的查询结果时已发出其他命令"};
        QTest::newRow("connection lost") << "disconnect" << false << QStringList{};
        QTest::newRow("next cycle began")
            << "cycle" << false
            << QStringList{"移机查询已放弃：4B4C565211E70E9A 在下一轮自动注册前未收到查询结果"};
    }
    void relocationNeedsItsOwnQueryAnswered()
    {
        QFETCH(QString, between);
        QFETCH(bool, deleted);
        QFETCH(QStringList, notes);
        Rig r;
        r.followUps.autoFound(autofind({record("0/2/1", kSn + " (KLVR-11E70E9A)", "-")}));
        // operatorCommands is a counter; raising it before the query is stored must not block the
        // relocation.
        if (between == "operator before")
            ++r.state.operatorCommands;
        r.followUps.registrationReply(refusedSn(kSn));
        QCOMPARE(r.t.channel.sent().size(), 2);
        QCOMPARE(r.state.relocationQueryIdentity, kSn);
        if (between == "operator")
            ++r.state.operatorCommands;
        else if (between == "disconnect")
            r.followUps.connectionChanged();
        else if (between == "cycle")
            r.followUps.autoRegistrationCycle();
        // The answer, or the operator's own lookup with the same echo.
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        // Without a deletion only the registration and the query were sent.
        QCOMPARE(r.t.channel.sent().size(), deleted ? 3 : 2);
        if (deleted)
            QCOMPARE(r.t.channel.sent().last(), kGponDelete);
        QCOMPARE(r.window.notes, notes);
        QVERIFY(r.state.relocationQueryIdentity.isEmpty());
        // A later lookup of the same terminal never deletes anything.
        r.followUps.lookupReply(lookup(kSn, "0/1/0", "4", kSn));
        QCOMPARE(r.t.channel.sent().size(), deleted ? 3 : 2);
    }

    void aCycleWithNothingOutstandingSaysNothing()
    {
        // A cycle with no query outstanding leaves no note.
        Rig r;
        r.followUps.autoRegistrationCycle();
        QVERIFY(r.window.notes.isEmpty());
    }

    void connectionChangeForgetsEverythingOutstanding()
    {
        Rig r;
        r.followUps.autoFound(autofind({record("0/2/1", kSn + " (KLVR-11E70E9A)", "-")}));
        r.state.multicastCleanup = true;
        // connectionChanged clears the outstanding registration, its identity and F/S/P, and the
        // multicast request.
        r.followUps.connectionChanged();
        QVERIFY(!r.state.autoRegistrationOutstanding);
        QVERIFY(r.state.lastAutoIdentity.isEmpty());
        QVERIFY(r.state.lastAutoFsp.isEmpty());
        QVERIFY(!r.state.multicastCleanup);
        // The old connection's refusal can no longer start a relocation.
        r.followUps.registrationReply(refusedSn(kSn));
        QVERIFY(r.state.relocationQueryIdentity.isEmpty());
        QCOMPARE(r.t.channel.sent().filter(QStringLiteral("display ont info")), QStringList{});
    }

    void servicePortsAfterAutomaticRegistration()
    {
        Rig r;
        // Service-port template from the 基本 group. Its placeholder words are filled from the ont
        // add answer and the settings, and the 映射 entry for 2/1 supplies the outer VLAN 300.
        r.t.settings.write("基本", "GPON业务流",
                           "service-port vlan 业务外层 gpon 0/槽号/端口号 ont 编号 递增数值#");
        r.t.settings.write("映射", "2/1", "300");
        r.followUps.autoFound(autofind({record("0/2/1", kSn, "-")}));
        r.t.channel.clear();
        // A successful answer: the port 1 and ONT number 5 it reports, with slot 2 from its own
        // echo, give 0/2/1 ont 5.
        r.followUps.registrationReply(gponAdd(kSn) +
                                      QStringLiteral("  成功: 1\r\n  端口号 :1，ONT号 :5\r\n"
                                                     "MA5680T(config-if-gpon-0/2)#"));
        QCOMPARE(r.t.channel.sent(),
                 QStringList{
                     "interface gpon 0/2\r\n\r\n\r\nquit\r\nservice-port vlan 300 gpon 0/2/1 ont 5 "
                     "\r\n\r\n\r\n"});
        // The counter setting is stored as 1 after the service ports are sent.
        QCOMPARE(r.t.settings.read("基本", "递增数值"), QStringLiteral("1"));
        QVERIFY(r.t.logLines().size() == 1); // the registration; the follow-up logs nothing
    }

    void servicePortsFromFormFieldsAndEponFlag()
    {
        Rig r;
        // With the automatic option off, values come from the window fields: slot 3, port 2, inner
        // VLAN 41, outer VLAN 100 and counter 8. The ONT number 9 comes from the reply.
        r.window.autoTicked = false;
        r.window.fields = {"0", "3", "2", "41", "100", "8"};
        // technology 0 selects the EPON template; the GPON one holds text that must not appear in
        // anything sent.
        r.state.technology = 0;
        r.t.settings.write("基本", "EPON业务流",
                           "sp 业务外层 0/槽号/端口号 ont 编号 inner 业务内层 n 递增数值");
        r.t.settings.write("基本", "GPON业务流", "wrong");
        r.followUps.registrationReply(
            QStringLiteral("ont add 2 mac-auth x\r\n  ONT号 :9\r\nMA5680T(config)#"));
        QCOMPARE(
            r.t.channel.sent(),
            QStringList{
                "interface epon 0/3\r\n\r\n\r\nquit\r\nsp 100 0/3/2 ont 9 inner 41 n 8\r\n\r\n"});
    }

    void refusalWithRelocationOffSendsNothing()
    {
        Rig r;
        r.t.settings.writeSwitch("OLT", "自动移机", false);
        r.t.settings.write("基本", "GPON业务流", "sp 编号");
        r.followUps.autoFound(autofind({record("0/2/1", kSn, "-")}));
        r.t.channel.clear();
        // The refusal clears the outstanding flag and, with relocation off, sends neither a lookup
        // nor service ports.
        r.followUps.registrationReply(refusedSn(kSn));
        QVERIFY(r.t.channel.sent().isEmpty());
        QVERIFY(!r.state.autoRegistrationOutstanding);
    }

    void multicastCleanup_data()
    {
        // Cleanup sends one IGMP user deletion only when the flag is set and IPTV is on.
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("iptv");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("flag set, IPTV on")
            << true << true
            << QStringList{"btv\r\nigmp user delete service-port 22\r\ny\r\nquit\r\n"};
        QTest::newRow("flag not set") << false << true << QStringList{};
        QTest::newRow("IPTV off") << true << false << QStringList{};
    }
    void multicastCleanup()
    {
        QFETCH(bool, flag);
        QFETCH(bool, iptv);
        QFETCH(QStringList, sent);
        Rig r;
        r.t.settings.writeSwitch("OLT", "开启IPTV", iptv);
        r.t.settings.write("基本", "点播外层", "3444");
        r.state.multicastCleanup = flag;
        // Of the two listed service ports, 22 has VLAN 3444, the stored 点播外层 value, so only that
        // one is removed.
        const QString reply = QStringLiteral(
            "display service-port port 0/1/3 ont 5\r\n"
            "      22 3444 common   gpon 0/1 /3  5    2     vlan  3444       20   20   up\r\n"
            "      21  100 common   gpon 0/1 /3  5    1     vlan  100        20   20   up\r\n"
            "MA5680T(config)#");
        r.followUps.servicePortReply(reply);
        QCOMPARE(r.t.channel.sent(), sent);
        // The flag is cleared in every row, whether or not anything was sent.
        QVERIFY(!r.state.multicastCleanup);
        // The request is used up: the next listing removes nothing.
        r.t.channel.clear();
        r.followUps.servicePortReply(reply);
        QVERIFY(r.t.channel.sent().isEmpty());
    }

    // A manual EPON registration goes out, then a held auto-found answer
    // registers a GPON terminal on another port: each "ont add" answer gets
    // the service ports of its own script's technology and port.
    void eachReplyTakesItsOwnScriptsTechnologyAndPort()
    {
        Rig r;
        r.t.settings.write("基本", "GPON业务流", "gsp 0/槽号/端口号 ont 编号");
        r.t.settings.write("基本", "EPON业务流", "esp 0/槽号/端口号 ont 编号");
        RegistrationFlows flows(r.t.ctx(), r.state, r.window);
        r.t.questions.answer(base::Answer::No);  // EPON
        r.t.questions.answer(base::Answer::Yes); // the script
        replies::AutoFoundRow row;
        row.fsp = "0/4/1";
        row.mac = kMac;
        QVERIFY(flows.registerOnt(row));
        // state.technology ends at 1 from this GPON auto-registration, yet the earlier EPON answer
        // must still get the EPON template at 0/4/1. So each pending add keeps its own technology
        // and slot rather than reading the shared state.
        r.followUps.autoFound(autofind({record("0/2/5", kSn, "-")}));
        QCOMPARE(r.state.technology, 1);
        r.t.channel.clear();

        r.followUps.registrationReply(
            QStringLiteral(
                "interface epon 0/4\r\nont add 1 mac-auth %1 oam ont-lineprofile-id 2 "
                "ont-srvprofile-id 2 desc 2024-03-07\r\n  端口号 :1，ONT号 :0\r\nquit\r\n"
                "MA5680T(config)#")
                .arg(kMac));
        r.followUps.registrationReply(gponAdd(kSn) +
                                      QStringLiteral("  端口号 :5，ONT号 :0\r\nMA5680T(config)#"));
        QCOMPARE(r.t.channel.sent(),
                 (QStringList{"interface epon 0/4\r\n\r\n\r\nquit\r\nesp 0/4/1 ont 0\r\n\r\n",
                              "interface gpon 0/2\r\n\r\n\r\nquit\r\ngsp 0/2/5 ont 0\r\n\r\n"}));
        // Both answers used up their pending adds.
        QVERIFY(r.state.pendingAdds.isEmpty());
    }

    // An "ont add" answer still missing after the reply time-out is lost: a
    // later refusal naming the same terminal (an "ont add" typed by hand)
    // starts no relocation. The time a modal box held the replies back
    // does not count.
    void waitingForAnAutomaticRegistrationEnds_data()
    {
        // The time-out comes from 应答超时 in the 其他 group and is 30 s when missing or unusable.
        // Reaching the time-out exactly ends the wait. Time spent while a box held the replies,
        // ended by eventsReleased, is not counted: 40 s held plus 29 s still relocates.
        QTest::addColumn<QString>("timeout"); // "其他"/"应答超时", empty: missing
        QTest::addColumn<int>("heldFor");     // seconds a box stood open meanwhile
        QTest::addColumn<int>("waited");      // seconds after that
        QTest::addColumn<bool>("relocates");
        QTest::newRow("within the default 30 s") << "" << 0 << 29 << true;
        QTest::newRow("after the default 30 s") << "" << 0 << 30 << false;
        QTest::newRow("after a time-out of 10 s") << "10" << 0 << 10 << false;
        QTest::newRow("unusable time-out counts as 30 s") << "x" << 0 << 29 << true;
        QTest::newRow("a box held the reply 40 s") << "" << 40 << 29 << true;
        QTest::newRow("a box held the reply, then too long") << "" << 40 << 30 << false;
    }
    void waitingForAnAutomaticRegistrationEnds()
    {
        QFETCH(QString, timeout);
        QFETCH(int, heldFor);
        QFETCH(int, waited);
        QFETCH(bool, relocates);
        Rig r;
        if (!timeout.isEmpty())
            r.t.settings.write("其他", "应答超时", timeout);
        r.followUps.autoFound(autofind({record("0/2/1", kSn, "-")}));
        r.t.clock.advance(heldFor);
        if (heldFor > 0)
            r.followUps.eventsReleased();
        r.t.clock.advance(waited);
        r.t.channel.clear();
        r.followUps.registrationReply(refusedSn(kSn));
        QCOMPARE(r.t.channel.sent(),
                 relocates ? QStringList{"display ont info by-sn 4B4C565211E70E9A\r\n"}
                           : QStringList{});
        // Whether or not it relocates, the refusal ends the outstanding registration and empties
        // pendingAdds.
        QVERIFY(!r.state.autoRegistrationOutstanding);
        QVERIFY(r.state.pendingAdds.isEmpty());
    }

    // From a cycle's start until its auto-found answer, the reply time-out,
    // or a change of connection.
    void aCycleRunsUntilItsAnswerOrTheTimeout()
    {
        // cycleRunning stays true for 29 s after autoRegistrationCycle and turns false at 30 s,
        // the default time-out; connectionChanged ends it at once.
        Rig r;
        QVERIFY(!r.followUps.cycleRunning());
        r.followUps.autoRegistrationCycle();
        r.t.clock.advance(29);
        QVERIFY(r.followUps.cycleRunning());
        r.t.clock.advance(1);
        QVERIFY(!r.followUps.cycleRunning());

        r.followUps.autoRegistrationCycle();
        r.followUps.connectionChanged();
        QVERIFY(!r.followUps.cycleRunning());
    }
};

QTEST_GUILESS_MAIN(TestFollowUps)
#include "tst_followups.moc"

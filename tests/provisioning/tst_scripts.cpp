/*
 * Exercises the provisioning script builders and reply parsers with table-driven Qt tests. Each
 * case feeds plain strings, a Pon value and, where a builder reads configuration, a Settings store
 * in its own QTemporaryDir, so no row inherits keys written by another. Registration, deletion and
 * query builders are checked against complete command text. buildServicePortScript is checked for
 * the script it derives from a device reply plus settings templates, for the counters it writes
 * back and for the notes it leaves. multicastCleanupScripts and relocationValues are checked for
 * what they extract from a captured reply.
 */
#include "base/Settings.h"
#include "provisioning/DeletionScripts.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/ReplyText.h"
#include "provisioning/ServicePortScript.h"

#include <QTemporaryDir>
#include <QTest>

using namespace olt::provisioning;

// QFETCH and addColumn need Pon registered as a metatype before it can sit in a data column.
Q_DECLARE_METATYPE(olt::provisioning::Pon)

namespace {

// "section/key=value" rows, so a test row can say which settings exist.
void applySettings(olt::base::Settings &settings, const QStringList &rows)
{
    // Each row splits at its first slash and its first equals sign, so a key may itself contain
    // slashes: "映射/1/3=300" writes 300 to key 1/3 of section 映射.
    for (const QString &row : rows) {
        const qsizetype slash = row.indexOf(QLatin1Char('/'));
        const qsizetype eq = row.indexOf(QLatin1Char('='));
        settings.write(row.left(slash), row.mid(slash + 1, eq - slash - 1), row.mid(eq + 1));
    }
}

// Fixed description text handed to the registration builders, so the expected scripts stay
// constant from run to run.
const QString kDate = QStringLiteral("2024-03-07");

} // namespace

class TestScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutIdentity_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("identity");
        // The identity is the text before the last opening parenthesis, minus the space in front
        // of it. Text without a parenthesis comes back unchanged, leading space included.
        QTest::newRow("serial with readable form") << "41424344A1B2C3D4 (ABCD-A1B2C3D4)"
                                                   << "41424344A1B2C3D4";
        QTest::newRow("no parenthesis kept whole") << " 1234-ABCD-1234"
                                                   << " 1234-ABCD-1234";
        QTest::newRow("two parentheses cut at the last") << "AB(CD) (EF)"
                                                         << "AB(CD)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cutIdentity()
    {
        QFETCH(QString, shown);
        QFETCH(QString, identity);
        QCOMPARE(olt::provisioning::cutIdentity(shown), identity);
    }

    void registration_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<QString>("fsp");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("script");
        // With no settings stored, Profiles::read gives line and service profile 1 for GPON and 2
        // for EPON. GPON authenticates by sn-auth with omci and EPON by mac-auth with oam. The
        // F/S/P 0/1/3 becomes interface 0/1 with ONT port 3.
        QTest::newRow("ONT GPON defaults")
            << "ont" << Pon::Gpon << "0/1/3"
            << "41424344A1B2C3D4"
            << "interface gpon 0/1\r\nont add 3 sn-auth 41424344A1B2C3D4 omci ont-lineprofile-id 1 "
               "ont-srvprofile-id 1 desc 2024-03-07\r\nquit\r\n";
        QTest::newRow("ONT EPON defaults")
            << "ont" << Pon::Epon << "0/1/3"
            << "1234-ABCD-1234"
            << "interface epon 0/1\r\nont add 3 mac-auth 1234-ABCD-1234 oam ont-lineprofile-id 2 "
               "ont-srvprofile-id 2 desc 2024-03-07\r\nquit\r\n";
        QTest::newRow("ONT two-digit slot and port")
            << "ont" << Pon::Gpon << "0/11/15"
            << "41424344A1B2C3D4"
            << "interface gpon 0/11\r\nont add 15 sn-auth 41424344A1B2C3D4 omci ont-lineprofile-id "
               "1 ont-srvprofile-id 1 desc 2024-03-07\r\nquit\r\n";
        // The onu builder takes the line profile alone, uses snmp as the management keyword and
        // writes no ont-srvprofile-id.
        QTest::newRow("ONU GPON snmp")
            << "onu" << Pon::Gpon << "0/1/3"
            << "41424344A1B2C3D4"
            << "interface gpon 0/1\r\nont add 3 sn-auth 41424344A1B2C3D4 snmp ont-lineprofile-id 1 "
               "desc 2024-03-07\r\nquit\r\n";
        QTest::newRow("ONU EPON snmp")
            << "onu" << Pon::Epon << "0/2/0"
            << "1234-ABCD-1234"
            << "interface epon 0/2\r\nont add 0 mac-auth 1234-ABCD-1234 snmp ont-lineprofile-id 2 "
               "desc 2024-03-07\r\nquit\r\n";
        // An empty selection is not rejected: the script is still built, with blanks where slot,
        // port and identity would go.
        QTest::newRow("no row selected")
            << "ont" << Pon::Gpon << ""
            << ""
            << "interface gpon \r\nont add  sn-auth  omci ont-lineprofile-id 1 ont-srvprofile-id 1 "
               "desc 2024-03-07\r\nquit\r\n";
    }
    void registration()
    {
        QFETCH(QString, kind);
        QFETCH(Pon, pon);
        QFETCH(QString, fsp);
        QFETCH(QString, identity);
        QFETCH(QString, script);
        QTemporaryDir dir;
        olt::base::Settings settings(dir.path());
        const Profiles profiles = Profiles::read(settings, pon);
        // Both builders take the split F/S/P parts; only the ont builder needs the service profile
        // too.
        const QString built = kind == QLatin1String("ont")
                                  ? registerOntScript(pon, olt::replies::FspParts::split(fsp),
                                                      identity, profiles, kDate)
                                  : registerOnuScript(pon, olt::replies::FspParts::split(fsp),
                                                      identity, profiles.line, kDate);
        QCOMPARE(built, script);
    }

    void profilesFromSettings()
    {
        QTemporaryDir dir;
        olt::base::Settings settings(dir.path());
        // The G-prefixed keys feed GPON and the E-prefixed keys feed EPON. Profiles::read picks by
        // the Pon it gets, so GPON yields 10 and 11 and the EPON line profile is 20.
        applySettings(settings, {"基本/G线路模板=10", "基本/G业务模板=11", "基本/E线路模板=20",
                                 "基本/E业务模板=21"});
        QCOMPARE(registerOntScript(Pon::Gpon, olt::replies::FspParts::split("0/1/3"),
                                   "41424344A1B2C3D4", Profiles::read(settings, Pon::Gpon), kDate),
                 QStringLiteral(
                     "interface gpon 0/1\r\nont add 3 sn-auth 41424344A1B2C3D4 omci "
                     "ont-lineprofile-id 10 ont-srvprofile-id 11 desc 2024-03-07\r\nquit\r\n"));
        QCOMPARE(registerOnuScript(Pon::Epon, olt::replies::FspParts::split("0/1/3"),
                                   "1234-ABCD-1234", Profiles::read(settings, Pon::Epon).line,
                                   kDate),
                 QStringLiteral("interface epon 0/1\r\nont add 3 mac-auth 1234-ABCD-1234 snmp "
                                "ont-lineprofile-id 20 desc 2024-03-07\r\nquit\r\n"));
    }

    void fromForm_data()
    {
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<QString>("script");
        // registerFromFormScript takes frame, slot and port as separate strings, and it writes the
        // description inside double quotes with its space kept.
        QTest::newRow("GPON")
            << Pon::Gpon
            << "interface gpon 0/1\r\nont add 3 sn-auth ABCD omci "
               "ont-lineprofile-id 1 ont-srvprofile-id 1 desc \"楼下 2\"\r\nquit\r\n";
        QTest::newRow("EPON")
            << Pon::Epon
            << "interface epon 0/1\r\nont add 3 mac-auth ABCD oam "
               "ont-lineprofile-id 2 ont-srvprofile-id 2 desc \"楼下 2\"\r\nquit\r\n";
    }
    void fromForm()
    {
        QFETCH(Pon, pon);
        QFETCH(QString, script);
        QTemporaryDir dir;
        olt::base::Settings settings(dir.path());
        QCOMPARE(registerFromFormScript(pon, {"0", "1", "3"}, "ABCD", Profiles::read(settings, pon),
                                        QStringLiteral("楼下 2")),
                 script);
    }

    void servicePorts_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("lastAutoFsp");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("after"); // settings expected afterwards

        // A reply to one successful add that names port 3 and ONT number 5. The builder reads the
        // ONT number after 'ONT号 :'. In automatic mode the slot and port come from lastAutoFsp
        // instead, as the EPON row with 0/2/7 shows.
        const QString added = QStringLiteral(
            "ont add 3 sn-auth 41424344A1B2C3D4 omci\r\n  成功: 1\r\n  端口号 :3，ONT号 :5\r\n\r\n"
            "MA5680T(config-if-gpon-0/1)#");
        // Each placeholder word is replaced and '#' becomes CRLF. A block is 'interface gpon 0/1',
        // a CRLF, the expanded default template, two CRLFs and quit, followed by the expanded
        // service-flow template and two CRLFs. Key 1/3 of the mapping section matches slot 1 port
        // 3, so 300 replaces the stored outer VLAN 200.
        QTest::newRow("port mapping gives the outer VLAN")
            << QStringList{"基本/GPON业务流=service-port vlan 业务外层 gpon 0/槽号/端口号 ont "
                           "编号#",
                           "映射/1/3=300", "基本/业务外层=200"}
            << Pon::Gpon << true << "0/1/3" << added
            << "interface gpon 0/1\r\n\r\n\r\nquit\r\nservice-port vlan 300 gpon 0/1/3 ont "
               "5\r\n\r\n\r\n"
            << QStringList{};
        // The mapping holds only 1/4, so port 1/3 finds no entry and falls back to the stored
        // outer VLAN 200, with inner 42.
        QTest::newRow("unmapped port takes 业务外层")
            << QStringList{"基本/GPON业务流=vlan 业务外层 inner 业务内层", "映射/1/4=300",
                           "基本/业务外层=200", "基本/业务内层=42"}
            << Pon::Gpon << true << "0/1/3" << added
            << "interface gpon 0/1\r\n\r\n\r\nquit\r\nvlan 200 inner 42\r\n\r\n"
            << QStringList{};
        // With neither VLAN stored, the outer VLAN defaults to 100 and the inner to 41.
        QTest::newRow("nothing set gives 100 and 41")
            << QStringList{"基本/GPON业务流=vlan 业务外层 inner 业务内层"} << Pon::Gpon << true
            << "0/1/3" << added << "interface gpon 0/1\r\n\r\n\r\nquit\r\nvlan 100 inner 41\r\n\r\n"
            << QStringList{};
        // The default template sits between the interface line and quit, with its ONT number and
        // inner VLAN expanded just like the service flow.
        QTest::newRow("interface block template inside the port's block")
            << QStringList{"基本/GPON缺省=ont port native-vlan 编号 eth 1 vlan 业务内层#",
                           "基本/GPON业务流=sp 编号"}
            << Pon::Gpon << true << "0/1/3" << added
            << "interface gpon 0/1\r\nont port native-vlan 5 eth 1 vlan 41\r\n\r\n\r\nquit\r\nsp "
               "5\r\n\r\n"
            << QStringList{};
        // Pon::Epon selects the EPON default and flow templates and passes over the GPON ones.
        // Port 7 comes from lastAutoFsp 0/2/7, not from the port 3 in the reply.
        QTest::newRow("flag 0 takes the EPON templates")
            << QStringList{"基本/GPON缺省=G", "基本/GPON业务流=GS", "基本/EPON缺省=E 端口号",
                           "基本/EPON业务流=ES 编号"}
            << Pon::Epon << true << "0/2/7" << added
            << "interface epon 0/2\r\nE 7\r\n\r\nquit\r\nES 5\r\n\r\n"
            << QStringList{};
        // A counter is substituted as its stored text, then written back as its number plus one.
        // An absent key substitutes nothing and stores 0 + 1 = 1.
        QTest::newRow("missing counter substitutes empty and stores 1")
            << QStringList{"基本/GPON业务流=vlan 递增数值 ont 编号"} << Pon::Gpon << true << "0/1/3"
            << added << "interface gpon 0/1\r\n\r\n\r\nquit\r\nvlan  ont 5\r\n\r\n"
            << QStringList{"基本/递增数值=1"};
        // The decreasing counter substitutes 7 and stores 7 - 1 = 6.
        QTest::newRow("decreasing counter")
            << QStringList{"基本/GPON业务流=user 递减数值", "基本/递减数值=7"} << Pon::Gpon << true
            << "0/1/3" << added << "interface gpon 0/1\r\n\r\n\r\nquit\r\nuser 7\r\n\r\n"
            << QStringList{"基本/递减数值=6"};
        // Substitution keeps the raw text abc, but the stored number treats it as 0 and writes 1.
        QTest::newRow("non-numeric counter counts as 0")
            << QStringList{"基本/GPON业务流=c 递增数值", "基本/递增数值=abc"} << Pon::Gpon << true
            << "0/1/3" << added << "interface gpon 0/1\r\n\r\n\r\nquit\r\nc abc\r\n\r\n"
            << QStringList{"基本/递增数值=1"};
        // Every 'ONT号 :' line yields its own interface and flow block, in reply order. The first
        // block uses 10 and 3 and the second uses 11 and 2, so the store ends at 12 and 1.
        QTest::newRow("two ONT lines give two blocks and two counter steps")
            << QStringList{"基本/GPON业务流=sp ont 编号 id 递增数值 down 递减数值#",
                           "基本/递增数值=10", "基本/递减数值=3"}
            << Pon::Gpon << true << "0/1/3"
            << "ont add 3 loid-auth 0-1-3-1\r\nont add 3 loid-auth 0-1-3-2\r\n  端口号 :3，ONT号 "
               ":5\r\n"
               "  端口号 :3，ONT号 :6\r\nMA5680T(config-if-gpon-0/1)#"
            << "interface gpon 0/1\r\n\r\n\r\nquit\r\nsp ont 5 id 10 down 3\r\n\r\n\r\n"
               "interface gpon 0/1\r\n\r\n\r\nquit\r\nsp ont 6 id 11 down 2\r\n\r\n\r\n"
            << QStringList{"基本/递增数值=12", "基本/递减数值=1"};
        // With automatic off, the values come from in.fields: interface 0/2, port 6, inner 43,
        // outer 301, and the increment value 9. The mapping entry 999 is ignored and the stored
        // increment counter stays 50. The decrement counter still substitutes 50 and stores 49.
        QTest::newRow("switch off takes the form fields")
            << QStringList{"基本/GPON缺省=native 业务内层",
                           "基本/GPON业务流=sp vlan 业务外层 gpon 0/槽号/端口号 ont 编号 inc "
                           "递增数值 dec 递减数值",
                           "基本/递增数值=50", "基本/递减数值=50", "映射/1/3=999"}
            << Pon::Gpon << false << "0/1/3" << added
            << "interface gpon 0/2\r\nnative 43\r\n\r\nquit\r\nsp vlan 301 gpon 0/2/6 ont 5 inc 9 "
               "dec 50\r\n\r\n"
            << QStringList{"基本/递增数值=50", "基本/递减数值=49"};
        // With the switch at 真, the BTV template is expanded once after all blocks, using the
        // stored 3444, 45 and 3501, with one CRLF before it and one after.
        QTest::newRow("IPTV part once after the blocks")
            << QStringList{"OLT/开启IPTV=真",
                           "基本/GPON业务流=sp 编号",
                           "基本/BTV业务=btv#igmp user add vlan 点播外层 inner 点播内层 mc "
                           "组播VLAN",
                           "基本/点播外层=3444",
                           "基本/点播内层=45",
                           "基本/组播VLAN=3501"}
            << Pon::Gpon << true << "0/1/3" << added
            << "interface gpon 0/1\r\n\r\n\r\nquit\r\nsp 5\r\n\r\n\r\nbtv\r\nigmp user add vlan "
               "3444 "
               "inner 45 mc 3501\r\n"
            << QStringList{};
        // Only the exact text 真 turns the IPTV part on.
        QTest::newRow("IPTV switch not exactly 真 adds nothing")
            << QStringList{"OLT/开启IPTV=是", "基本/GPON业务流=sp 编号", "基本/BTV业务=btv"}
            << Pon::Gpon << true << "0/1/3" << added
            << "interface gpon 0/1\r\n\r\n\r\nquit\r\nsp 5\r\n\r\n"
            << QStringList{};
        // A refusal that names no ONT number builds an empty script. Because the reply lacks
        // 'ONT号', no note is expected either.
        QTest::newRow("refusal without ONT number builds nothing")
            << QStringList{"基本/GPON业务流=sp 编号 递增数值"} << Pon::Gpon << true << "0/1/3"
            << "ont add 3 sn-auth 41424344A1B2C3D4 omci\r\n  失败: "
               "序列码已经存在\r\nMA5680T(config)#"
            << "" << QStringList{};
        // The IPTV part does not wait for any block to be built, so it is still produced after a
        // refusal.
        QTest::newRow("refusal with IPTV on sends only the IPTV part")
            << QStringList{"OLT/开启IPTV=真", "基本/GPON业务流=sp 编号", "基本/BTV业务=btv#x"}
            << Pon::Gpon << true << "0/1/3"
            << "ont add x\r\n  失败\r\n"
            << "\r\nbtv\r\nx\r\n"
            << QStringList{};
        // The text after 'ONT号 :' runs to the line end and gives 5#reboot. That is not a number,
        // so nothing is built and a note must be left.
        QTest::newRow("ONT number not a number is skipped")
            << QStringList{"基本/GPON业务流=sp 编号 递增数值"} << Pon::Gpon << true << "0/1/3"
            << "ont add x\r\n  ONT号 :5#reboot\r\n"
            << "" << QStringList{};
        // Automatic mode needs lastAutoFsp. When it is empty the ONT is skipped with a note, even
        // though the reply named one.
        QTest::newRow("switch on without an automatic F/S/P is skipped")
            << QStringList{"基本/GPON业务流=sp 编号"} << Pon::Gpon << true << "" << added << ""
            << QStringList{};
    }
    void servicePorts()
    {
        QFETCH(QStringList, settings);
        QFETCH(Pon, pon);
        QFETCH(bool, automatic);
        QFETCH(QString, lastAutoFsp);
        QFETCH(QString, reply);
        QFETCH(QString, script);
        QFETCH(QStringList, after);

        QTemporaryDir dir;
        olt::base::Settings store(dir.path());
        applySettings(store, settings);
        ServicePortInputs in;
        in.pon = pon;
        in.automatic = automatic;
        in.lastAutoFsp = lastAutoFsp;
        // The form fields, in order: frame, slot, port, inner VLAN, outer VLAN and increment
        // value. They are read only when automatic is off.
        in.fields = {"0", "2", "6", "43", "301", "9"};
        QStringList notes;
        QCOMPARE(buildServicePortScript(reply, in, store, &notes), script);
        // Only the keys listed in after are checked, so an empty list checks nothing.
        for (const QString &row : after) {
            const qsizetype slash = row.indexOf(QLatin1Char('/'));
            const qsizetype eq = row.indexOf(QLatin1Char('='));
            QCOMPARE(store.read(row.left(slash), row.mid(slash + 1, eq - slash - 1)),
                     row.mid(eq + 1));
        }
        // A left-out block always says why.
        QCOMPARE(notes.isEmpty(), !script.isEmpty() || !reply.contains(QStringLiteral("ONT号")));
    }

    void deletion_data()
    {
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<QString>("fsp");
        QTest::addColumn<QString>("gemport");
        QTest::addColumn<QString>("script");
        // GPON removes the service port with its gemport and confirms with y after a blank line.
        // It then deletes ONT 5 on port 3 inside interface 0/1.
        QTest::newRow("GPON") << Pon::Gpon << "0/1/3"
                              << "1"
                              << "undo service-port port 0/1/3 ont 5 gemport 1\r\n\r\ny\r\n"
                                 "interface gpon 0/1\r\nont delete 3 5\r\nquit\r\n";
        QTest::newRow("GPON other gemport, two-digit slot")
            << Pon::Gpon << "0/11/15"
            << "3"
            << "undo service-port port 0/11/15 ont 5 gemport 3\r\n\r\ny\r\n"
               "interface gpon 0/11\r\nont delete 15 5\r\nquit\r\n";
        // EPON drops the gemport clause and ignores the gemport argument.
        QTest::newRow("EPON names no gemport")
            << Pon::Epon << "0/1/3"
            << "1"
            << "undo service-port port 0/1/3 ont 5\r\n\r\ny\r\ninterface epon 0/1\r\nont delete 3 "
               "5\r\nquit\r\n";
    }
    void deletion()
    {
        QFETCH(Pon, pon);
        QFETCH(QString, fsp);
        QFETCH(QString, gemport);
        QFETCH(QString, script);
        QCOMPARE(deleteOntScript(pon, fsp, "5", gemport), script);
    }

    void queries()
    {
        // The service-port query ends with an extra CRLF. The relocation lookup searches by serial
        // for GPON and by MAC for EPON.
        QCOMPARE(servicePortQueryScript("0/1/3", "5"),
                 QStringLiteral("display service-port port 0/1/3 ont 5\r\n\r\n"));
        QCOMPARE(relocationQueryScript(Pon::Gpon, "4B4C565200FFDC9B"),
                 QStringLiteral("display ont info by-sn 4B4C565200FFDC9B\r\n"));
        QCOMPARE(relocationQueryScript(Pon::Epon, "1234-ABCD-1234"),
                 QStringLiteral("display ont info by-mac 1234-ABCD-1234\r\n"));
    }

    void multicast_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("scripts");
        // The echoed command and the column header come before the data rows and yield no script
        // themselves.
        const QString head = QStringLiteral(
            "display service-port port 0/1/3 ont 5\r\n"
            "   INDEX VLAN VLAN     PORT F/ S/ P VPI  VCI   FLOW  FLOW       RX   TX   STATE\r\n");
        // A row qualifies when its VLAN equals the one passed in and its type is common. Its index
        // 22 goes into a btv script that deletes the IGMP user and confirms with y.
        QTest::newRow("IPTV row removed")
            << head + "      22 3444 common   gpon 0/1 /3  5    2     vlan  3444       20   20   "
                      "up\r\n"
            << QStringList{"btv\r\nigmp user delete service-port 22\r\ny\r\nquit\r\n"};
        QTest::newRow("VLAN mismatch left alone")
            << head + "      22  100 common   gpon 0/1 /3  5    1     vlan  100        20   20   "
                      "up\r\n"
            << QStringList{};
        QTest::newRow("fewer than six pieces left alone")
            << head + "      22 3444 common   gpon 0/1\r\n"
            << QStringList{};
        // The stacking row and the VLAN 100 row are passed over, and rows 22 and 25 each get their
        // own script, in table order.
        QTest::newRow("only common rows, one script each")
            << head + "      22 3444 common   gpon 0/1 /3  5    2     vlan  3444 20 20 up\r\n"
                      "      23 3444 stacking gpon 0/1 /3  5    3     vlan  3444 20 20 up\r\n"
                      "      24 100  common   gpon 0/1 /3  5    1     vlan  100  20 20 up\r\n"
                      "      25 3444 common   gpon 0/1 /3  5    4     vlan  3444 20 20 up\r\n"
            << QStringList{"btv\r\nigmp user delete service-port 22\r\ny\r\nquit\r\n",
                           "btv\r\nigmp user delete service-port 25\r\ny\r\nquit\r\n"};
        // The index must parse as a number. 22;x does not, so an otherwise matching row yields
        // nothing.
        QTest::newRow("index not a number skipped")
            << head + "   22;x 3444 common gpon 0/1 /3 5 2 vlan 3444\r\n"
            << QStringList{};
    }
    void multicast()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, scripts);
        // The prompt is appended so each table ends the way a captured reply does, and 3444 is the
        // VLAN the rows must carry.
        QCOMPARE(multicastCleanupScripts(rows + "MA5680T(config)#", "3444"), scripts);
    }

    void relocationValues_data()
    {
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("values");
        // GPON takes the values after the frame/slot/port, ONT number and serial labels and
        // ignores the MAC line. The serial keeps its bracketed form but loses the space before it.
        QTest::newRow("GPON lookup")
            << Pon::Gpon
            << "display ont info by-sn 4B4C565200FFDC9B\r\n  --------\r\n"
               "  框/槽/端口              : 0/0/15\r\n  ONT编号                 : 0\r\n"
               "  控制标志                : 激活\r\n  序列号                  : 4B4C565200FFDC9B "
               "(KLVR-00FFDC9B)\r\n"
               "  MAC地址                 : -\r\n  最后上线时间            : 2018-04-06 "
               "19:09:27+08:00\r\nMA5680T(config)#"
            << QStringList{"0/0/15", "0", "4B4C565200FFDC9B(KLVR-00FFDC9B)"};
        // EPON takes the MAC line as its third value in place of the serial.
        QTest::newRow("EPON lookup") << Pon::Epon
                                     << "display ont info by-mac 1234-ABCD-1234\r\n  框/槽/端口 : "
                                        "0/2/1\r\n  ONT编号 : 12\r\n"
                                        "  MAC地址 : 1234-ABCD-1234\r\nMA5680T(config)#"
                                     << QStringList{"0/2/1", "12", "1234-ABCD-1234"};
        // Absent labels are skipped rather than filled with blanks, so only the ONT number comes
        // back.
        QTest::newRow("missing labels")
            << Pon::Gpon << "display ont info by-sn 4B4C565200FFDC9B\r\n  ONT编号 : 0\r\n  失败\r\n"
            << QStringList{"0"};
    }
    void relocationValues()
    {
        QFETCH(Pon, pon);
        QFETCH(QString, reply);
        QFETCH(QStringList, values);
        QCOMPARE(olt::provisioning::relocationValues(reply, pon).values, values);
    }
};

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"

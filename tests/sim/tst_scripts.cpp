// Every script the console sends is accepted by the simulator, with its effect on the model.
#include "SimClient.h"

#include "sim/Simulator.h"
#include "support/WaitUntil.h"

#include <QtTest>

using olt::sim::Device;
using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;

using Check = std::function<bool(Device &)>;
// Registering the std::function alias lets QTest::addColumn<Check> and QFETCH store and fetch the
// predicate as row data.
Q_DECLARE_METATYPE(Check)

class TestScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a script, with lines separated by CRLF as the console sends them, with a
    // predicate that accepted() runs on the simulator's model afterwards. Empty lines and "y"
    // lines answer the device's prompts and confirmations. accepted() counts every CRLF, so every
    // line, including the blank, "y" and whitespace-only ones, must add exactly one entry to the
    // command log.
    void accepted_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Check>("check");
        // Rows that use this predicate pass on acceptance alone: the reply must carry no "% "
        // error and, outside the board-wide rows, no refusal line.
        auto any = Check([](Device &) { return true; });

        // registration, batch, confirm
        QTest::newRow("register ONU epon")
            << "interface epon 0/4\r\nont add 1 mac-auth 0011-2233-4460 snmp ont-lineprofile-id 2 "
               "desc 2024-03-07\r\nquit\r\n"
            << Check([](Device &d) {
                   // The EPON registration names no ont-srvprofile-id, so the check expects the
                   // new ONT to carry a negative srvProfile rather than a profile number.
                   return d.findByMac("0011-2233-4460") &&
                          d.findByMac("0011-2233-4460")->srvProfile < 0;
               });
        QTest::newRow("register from form")
            << "interface gpon 0/2\r\nont add 3 sn-auth 4142434400000001 omci ont-lineprofile-id 1 "
               "ont-srvprofile-id 1 desc \"room 12\"\r\nquit\r\n"
            << Check([](Device &d) {
                   // The ONT added on port 3 under interface gpon 0/2 is looked up at index 0 of
                   // that port, and its description must have lost the quotes it was typed with.
                   return d.ont(0, 2, 3, 0) && d.ont(0, 2, 3, 0)->description == "room 12";
               });
        QTest::newRow("confirm all auto-found")
            << "interface gpon 0/1\r\nont confirm 0 all sn-auth omci ont-lineprofile-id 1 "
               "ont-srvprofile-id 1\r\n\r\nquit\r\n"
            << Check([](Device &d) {
                   // Confirming all auto-found entries must register a serial that the demo
                   // scenario offers as auto-found, and must leave the auto-find list empty.
                   return d.findBySn("4B4C565211E70E9A") && d.autofinds().isEmpty();
               });
        // deletion
        QTest::newRow("delete epon")
            << "undo service-port port 0/4/0 ont 0\r\n\r\ny\r\ninterface epon 0/4\r\nont delete 0 "
               "0\r\nquit\r\n"
            << Check([](Device &d) {
                   // Service ports are undone before the ONT is deleted. Both the ONT and every
                   // service port of port 0/4/0 must be gone, looked up here with -1 in the last
                   // position.
                   return !d.ont(0, 4, 0, 0) && d.servicePortsOf(0, 4, 0, -1).isEmpty();
               });
        // Same order as the single deletion, but "ont delete 0 all" needs its own "y"
        // confirmation.
        QTest::newRow("delete port") << "undo service-port port 0/1/0\r\n\r\ny\r\ninterface gpon "
                                        "0/1\r\nont delete 0 all\r\ny\r\nquit\r\n"
                                     << Check([](Device &d) {
                                            return d.ontsOnPort(0, 1, 0).isEmpty() &&
                                                   d.servicePortsOf(0, 1, 0, -1).isEmpty();
                                        });
        {
            // The board-wide undo is followed by one "ont delete N all" with confirmation for each
            // of the 16 ports. The row name contains "board", so accepted() tolerates refusal
            // lines from ports that have no ONTs.
            QString s = "undo service-port board 0/1\r\n\r\ny\r\ninterface gpon 0/1\r\n";
            for (int p = 0; p < 16; ++p)
                s += QStringLiteral("ont delete %1 all\r\ny\r\n").arg(p);
            QTest::newRow("delete board")
                << s + "quit\r\n"
                << Check([](Device &d) {
                       // Ports 0 and 1 of slot 1 must be empty, while an ONT in slot 2 proves the
                       // deletion stayed on its board.
                       return d.ontsOnPort(0, 1, 0).isEmpty() && d.ontsOnPort(0, 1, 1).isEmpty() &&
                              d.ont(0, 2, 0, 0);
                   });
        }
        // A multicast user is added and then deleted under btv, so the multicast user list must
        // end up empty.
        QTest::newRow("multicast cleanup")
            << "btv\r\nigmp user add service-port 0\r\nquit\r\nbtv\r\nigmp user delete "
               "service-port 0\r\ny\r\nquit\r\n"
            << Check([](Device &d) { return d.multicastUsers().isEmpty(); });
        // IPTV
        QTest::newRow("iptv")
            << "vlan 300 smart\r\nport vlan 300 0/19 0\r\ny\r\nvlan 4000 smart\r\nport vlan 4000 "
               "0/19 0\r\ny\r\n"
               "vlan desc 300 description IPTV_DIANBO\r\nvlan desc 4000 description IPTV_ZUBO\r\n"
               "multicast-vlan 4000\r\n\r\nigmp version v2\r\ny\r\n\r\nigmp mode "
               "off\r\ny\r\n\r\nigmp match mode disable\r\n\r\n"
               "igmp mode proxy\r\ny\r\n\r\nigmp uplink-port 0/19/0\r\n\r\nquit\r\n\r\n"
            << Check([](Device &d) {
                   // The uplink port is stored in the form it was typed ("0/19 0"), and the
                   // multicast VLAN keeps its settings as the raw command lines entered under it.
                   return d.vlans().value(300).description == "IPTV_DIANBO" &&
                          d.vlans().value(4000).uplinkPorts == QStringList{"0/19 0"} &&
                          d.multicastVlans().value(4000).contains("igmp mode proxy") &&
                          d.multicastVlans().value(4000).contains("igmp uplink-port 0/19/0");
               });
        // first-time provisioning
        {
            // GPON profiles come first: DBA profile 10, line profile 10 and service profile 10,
            // each closed by commit and quit.
            const QStringList lines = {
                "board confirm 0",
                "idle-timeout 120",
                "dba-profile add profile-id 10 profile-name \"DBA_FTTH\" type4 max 102400",
                "ont-lineprofile gpon profile-id 10 profile-name \"G_FTTH\"",
                "tcont 1 dba-profile-id 10",
                "gem add 1 eth tcont 1",
                "gem mapping 1 1 vlan 41",
                "gem mapping 1 2 vlan 45",
                "commit",
                "quit",
                "ont-srvprofile gpon profile-id 10 profile-name \"FTTH\"",
                "ont-port pots adaptive eth adaptive",
                "multicast-forward untag",
                "port vlan eth 1 translation 41 user-vlan 41",
                "port vlan eth 2 translation 45 user-vlan 45",
                "commit",
                "quit"};
            // EPON line and service profiles 11 follow; the line profile reuses DBA profile 10
            // from the first list.
            const QStringList second = {
                "ont-lineprofile epon profile-id 11 profile-name \"E_FTTH\"",
                "llid dba-profile-id 10",
                "commit",
                "quit",
                "ont-srvprofile epon profile-id 11 profile-name \"FTTH\"",
                "ont-port pots adaptive eth adaptive",
                "port eth 1 multicast-tagstrip untag",
                "commit",
                "quit"};
            // Every line is followed by an extra empty line, and further empty lines open the
            // script and separate the two lists. Each of these empty lines is counted as a logged
            // command in accepted().
            QString s = "\r\n";
            for (const QString &l : lines)
                s += l + "\r\n\r\n";
            s += "\r\n";
            for (const QString &l : second)
                s += l + "\r\n\r\n";
            s += "vlan 500 smart\r\nport vlan 500 0/19 0\r\ny\r\nvlan desc 500 description "
                 "PPPOE\r\nvlan attrib 500 q-in-q\r\n";
            QTest::newRow("first-time provisioning") << s << Check([](Device &d) {
                // lineProfiles and srvProfiles take false for the GPON profiles (id 10) and true
                // for the EPON ones (id 11). The check covers both technologies plus the idle
                // timeout and the q-in-q attribute of VLAN 500.
                return d.dbaProfiles().contains(10) && d.lineProfiles(false).contains(10) &&
                       d.srvProfiles(false).value(10).name == "FTTH" &&
                       d.lineProfiles(true).contains(11) && d.srvProfiles(true).contains(11) &&
                       d.idleTimeoutMinutes() == 120 && d.vlans().value(500).attribute == "q-in-q";
            });
        }
        // VLAN and uplink
        QTest::newRow("create vlan")
            << "vlan 600 smart\r\nvlan attrib 600 q-in-q\r\nvlan desc 600 description \"users\"\r\n"
            << Check([](Device &d) { return d.vlans().value(600).description == "users"; });
        // Native VLAN settings are kept under a key built from the interface and port, with the
        // VLAN id stored as a string.
        QTest::newRow("native vlan")
            << "interface giu 0/19\r\nnative-vlan 0 vlan 100\r\nquit\r\n"
            << Check(
                   [](Device &d) { return d.settings().value("native-vlan giu-0/19 0") == "100"; });
        // modification
        QTest::newRow("modify loid")
            << "interface gpon 0/1\r\nont modify 0 0 loid ABC\r\n\r\n1\r\nquit\r\n"
            << Check([](Device &d) {
                   // Changing the LOID answers two prompts, an empty line and then "1", and the
                   // new LOID must also be reachable through findByLoid.
                   return d.ont(0, 1, 0, 0)->loid == "ABC" && d.findByLoid("ABC");
               });
        QTest::newRow("modify desc")
            << "interface gpon 0/1\r\nont modify 0 0 desc newdesc\r\n\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 1, 0, 0)->description == "newdesc"; });
        QTest::newRow("modify srvprofile")
            << "interface gpon 0/1\r\nont modify 0 0 ont-srvprofile-id 2\r\n\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 1, 0, 0)->srvProfile == 2; });
        QTest::newRow("modify password")
            << "interface gpon 0/1\r\nont modify 0 0 password pw9\r\n\r\n1\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 1, 0, 0)->password == "pw9"; });
        QTest::newRow("modify sn")
            << "interface gpon 0/1\r\nont modify 0 0 sn 4142434400000077\r\n\r\n1\r\nquit\r\n"
            << Check([](Device &d) {
                   // The new serial must be found, and the serial the demo ONT had before the
                   // change must no longer resolve.
                   return d.findBySn("4142434400000077") && !d.findBySn("4B4C56520A1B2C01");
               });
        // The EPON ONT's line profile is changed to 1 with a single blank answer.
        QTest::newRow("modify lineprofile epon")
            << "interface epon 0/4\r\nont modify 0 0 ont-lineprofile-id 1\r\n\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 4, 0, 0)->lineProfile == 1; });
        // reset and restore
        QTest::newRow("reset one")
            << "interface gpon 0/1\r\nont reset 0 1\r\ny\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 1, 0, 1)->resets == 1; });
        // Like resets, factory restores are counted per ONT. On a fresh simulator, one command
        // gives a count of 1.
        QTest::newRow("restore one")
            << "interface gpon 0/1\r\nont factory-setting-restore 0 1\r\ny\r\nquit\r\n"
            << Check([](Device &d) { return d.ont(0, 1, 0, 1)->factoryRestores == 1; });
        // "ont reset 0 all" must count one reset on each ONT of port 0, checked here on ONTs 0 and
        // 1.
        QTest::newRow("reset port")
            << "interface gpon 0/1\r\nont reset 0 all\r\ny\r\nquit\r\n"
            << Check([](Device &d) {
                   return d.ont(0, 1, 0, 0)->resets == 1 && d.ont(0, 1, 0, 1)->resets == 1;
               });
        {
            // One loop builds both the reset script and the restore script for all 16 ports of
            // interface gpon 0/1.
            QString s = "interface gpon 0/1\r\n", r = "interface gpon 0/1\r\n";
            for (int p = 0; p < 16; ++p) {
                s += QStringLiteral("ont reset %1 all\r\ny\r\n").arg(p);
                r += QStringLiteral("ont factory-setting-restore %1 all\r\ny\r\n").arg(p);
            }
            // The check looks at ONT 0 on port 1, so the per-port loop must reach beyond port 0.
            QTest::newRow("reset board")
                << s + "quit\r\n"
                << Check([](Device &d) { return d.ont(0, 1, 1, 0)->resets == 1; });
            QTest::newRow("restore board")
                << r + "quit\r\n"
                << Check([](Device &d) { return d.ont(0, 1, 1, 0)->factoryRestores == 1; });
        }
        // boards
        QTest::newRow("board confirm") << "board confirm 0/3\r\nboard confirm 0\r\n" << any;
        // After the board is deleted, board(3) must return nothing.
        QTest::newRow("board delete") << "board delete 0/3\r\ny\r\n"
                                      << Check([](Device &d) { return !d.board(3); });
        // Board resets are counted in the settings map under "board resets <slot>", stored as the
        // string "1" after one reset.
        QTest::newRow("board reset")
            << "board reset 0/3\r\ny\r\n"
            << Check([](Device &d) { return d.settings().value("board resets 3") == "1"; });
        // Powering the board off and on again must return its status to "Normal".
        QTest::newRow("board power")
            << "board power-off 0/3\r\ny\r\nboard power-on 0/3\r\n"
            << Check([](Device &d) { return d.board(3)->status == "Normal"; });
        {
            // Auto-find is enabled on each of the 16 ports of slot 2, so the board's autoFindPorts
            // must then hold 16 entries.
            QString s = "interface gpon 0/2\r\n";
            for (int p = 0; p < 16; ++p)
                s += QStringLiteral("port %1 ont-auto-find enable\r\n").arg(p);
            QTest::newRow("auto-find all ports")
                << s + "\r\nquit\r\n"
                << Check([](Device &d) { return d.board(2)->autoFindPorts.size() == 16; });
        }
        // system
        QTest::newRow("erase") << "erase flash data active\r\ny\r\n"
                               << Check([](Device &d) {
                                      // Erasing the flash data is recorded as the settings value
                                      // "erased".
                                      return d.settings().value("flash data") == "erased";
                                  });
        // The doubled spaces check that extra whitespace between words is accepted.
        QTest::newRow("activate") << "active  configuration  system\r\ny\r\n" << any;
        // Each row starts its own simulator, so a single save must leave the save count at exactly
        // 1.
        QTest::newRow("save") << "save\r\n\r\n" << Check([](Device &d) { return d.saves() == 1; });
        // After the switch-over, the board in slot 10 must report "Active_normal".
        QTest::newRow("switch-over")
            << "system switch-over\r\ny\r\n"
            << Check([](Device &d) { return d.board(10)->status == "Active_normal"; });
        // Clearing all active alarms must leave the alarm list empty.
        QTest::newRow("alarm clear") << "alarm active clear all\r\n"
                                     << Check([](Device &d) { return d.alarms().isEmpty(); });
        // The autosave time and its value are stored under separate keys, and the doubled space in
        // the second command must be tolerated.
        QTest::newRow("autosave time")
            << "autosave type all\r\nautosave  time 03:00:00\r\nautosave time on\r\n\r\n"
            << Check([](Device &d) {
                   return d.settings().value("autosave time") == "on" &&
                          d.settings().value("autosave time value") == "03:00:00";
               });
        // Interval autosave is switched on and then off, so the final settings value must be
        // "off".
        QTest::newRow("autosave interval")
            << "autosave type all\r\nautosave  interval 1440\r\nautosave  interval configuration "
               "1440\r\nautosave interval on\r\n\r\nautosave interval off\r\nautosave time "
               "off\r\n\r\n"
            << Check([](Device &d) { return d.settings().value("autosave interval") == "off"; });
        // security and fans
        {
            // The five protections share one command template. Disabling them needs no
            // confirmation, while the three commands added after the loop need a "y" when
            // disabled.
            QString on, off;
            for (const char *w : {"anti-ipattack", "anti-ipspoofing", "anti-macduplicate",
                                  "anti-macspoofing", "anti-icmpattack"}) {
                on += QStringLiteral("security %1 enable\r\n").arg(w);
                off += QStringLiteral("security %1 disable\r\n").arg(w);
            }
            on += "security anti-dos enable\r\nring check enable\r\nsecurity anti-ipv6spoofing "
                  "enable\r\n";
            off += "security anti-dos disable\r\ny\r\nring check disable\r\ny\r\nsecurity "
                   "anti-ipv6spoofing disable\r\ny\r\n";
            QTest::newRow("security on")
                << on
                << Check([](Device &d) { return d.settings().value("ring check") == "enable"; });
            // The check relies on each "disable" overwriting the value that is stored under the
            // command's name without its final word.
            QTest::newRow("security off") << off << Check([](Device &d) {
                return d.settings().value("ring check") == "disable" &&
                       d.settings().value("security anti-dos") == "disable" &&
                       d.settings().value("security anti-ipv6spoofing") == "disable";
            });
        }
        // Every fan command runs in its own "interface emu 0" … "quit" block. The check looks at
        // values set partway through: the speed level from "fan speed adjust 3" and the block
        // alarm set to forbid.
        QTest::newRow("fans")
            << "interface emu 0\r\nfan alarmset tem-high permit\r\nquit\r\ninterface emu 0\r\nfan "
               "alarmset block forbid\r\nquit\r\n"
               "interface emu 0\r\nfan alarmset read-tem-fault permit\r\nquit\r\ninterface emu "
               "0\r\nfan speed mode auto mainboard\r\nquit\r\n"
               "interface emu 0\r\nfan speed adjust 3\r\nquit\r\ninterface emu "
               "0\r\nreset\r\ny\r\nquit\r\n"
               "interface emu 0\r\ndisplay version\r\nquit\r\ninterface emu 0\r\ndisplay fan "
               "alarm\r\nquit\r\n"
               "interface emu 0\r\ndisplay fan system parameter\r\nquit\r\ninterface emu "
               "0\r\ndisplay  fan  speed mode\r\nquit\r\n"
               "interface emu 0\r\ndisplay fan environment info\r\nquit\r\n"
            << Check([](Device &d) {
                   return d.settings().value("fan speed level") == "3" &&
                          d.settings().value("fan alarmset block") == "forbid";
               });
        // backup, load, network
        QTest::newRow("backup and load")
            << "backup configuration tftp 192.0.2.10 MA5680T.cfg\r\ny\r\nbackup data tftp "
               "192.0.2.10 MA5680T.dat\r\ny\r\n"
               "load configuration tftp 192.0.2.10 MA5680T.cfg all\r\ny\r\nload data tftp "
               "192.0.2.10 MA5680T.dat all\r\ny\r\n"
            << Check([](Device &d) {
                   // Loading data records the server and file name as one space-separated string
                   // under "load data".
                   return d.settings().value("load data") == "192.0.2.10 MA5680T.dat";
               });
        QTest::newRow("network")
            << "ip route-static 0.0.0.0 0.0.0.0 192.168.88.254 description DefaultRoute\r\n"
               "interface meth0\r\nip address 10.11.104.2 255.255.255.0 description "
               "Telnet\r\nquit\r\n"
               "vlan 50 smart\r\ninterface vlanif 50\r\nip address 192.168.88.200 255.255.255.0 "
               "description ManageVlan\r\nquit\r\n"
            << Check([](Device &d) {
                   // The static route must give exactly one route. The vlanif address is stored as
                   // address and mask under a key named after the vlanif.
                   return d.routes().size() == 1 && d.settings().value("vlanif50 ip address") ==
                                                        "192.168.88.200 255.255.255.0";
               });
        // The idle timeout is read back in minutes.
        QTest::newRow("idle-timeout")
            << "idle-timeout 120\r\n"
            << Check([](Device &d) { return d.idleTimeoutMinutes() == 120; });
        // queries
        QTest::newRow("uplink queries")
            << "interface giu 0/19\r\ndisplay port state 0\r\ndisplay port state 1\r\nquit\r\n"
               "interface giu 0/19\r\ndisplay port state  all\r\nquit\r\n"
               "interface giu 0/19\r\ndisplay traffic-suppress all\r\n     \r\nquit\r\n"
               "interface giu 0/19\r\ndisplay port traffic 0\r\ndisplay port traffic 1\r\nquit\r\n"
               "interface giu 0/19\r\ndisplay  port  opticstate all\r\nquit\r\n"
               "interface giu 0/19\r\ndisplay port ddm-info 0\r\ndisplay port ddm-info "
               "1\r\nquit\r\n"
               "display port  vlan 0/19/0\r\n"
            << any;
        // These queries are checked only for being accepted. Their empty lines answer prompts, and
        // each of them still adds one to the expected log count.
        QTest::newRow("fixed queries")
            << "display board 0\r\ndisplay  statistics  global\r\ndisplay arp all\r\n\r\ndisplay "
               "rogueont 0 all\r\n"
               "display alarm active all detail\r\ndisplay version\r\n\r\ndisplay vlan "
               "all\r\n\r\ndisplay vlan number\r\n"
               "display current-configuration service-port 0\r\ndisplay ont autofind all\r\n"
            << any;
        QTest::newRow("row queries") << "display ont info 0 1 0 0\r\ndisplay ont info 0 1 0 "
                                        "all\r\ndisplay ont info 0 1 all\r\n"
                                        "display service-port port 0/1/0 sort-by port\r\ndisplay "
                                        "service-port board 0/1 sort-by port\r\n"
                                     << any;
        // This row is exempt from the refusal check in accepted() by its exact name, because some
        // of its per-port queries hit ports without ONTs.
        QTest::newRow("pon queries")
            << "interface gpon 0/1\r\ndisplay ont optical-info 0 0\r\n     \r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay ont optical-info 0 all\r\ny\r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay ont traffic 0 0\r\n\r\n     \r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay ont register-info 0 0\r\n     \r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay port info 0\r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay port state 0\r\n     \r\nquit\r\n"
               "interface gpon 0/1\r\ndisplay ont autofind 0\r\n   \r\nquit\r\n"
               "interface epon 0/4\r\ndisplay ont autofind 0\r\n     \r\nquit\r\n"
            << any;
        QTest::newRow("field queries")
            << "display current-configuration ont 0/1/0 0\r\ndisplay ont info 0 all\r\n"
               "display ont version 0 all\r\ndisplay ont version 0 1 all\r\ndisplay ont version 0 "
               "1 0 all\r\n\r\n\r\n"
               "display ont version 0 1 0 0\r\n\r\n"
            << any;
        QTest::newRow("function queries")
            << "display DBA-profile all\r\ndisplay ont-lineprofile gpon all\r\ndisplay "
               "ont-srvprofile epon all\r\n"
               "display board 0/1\r\ndisplay vlan loop\r\ndisplay ip routing-table\r\n\r\n"
               "display ip interface brief\r\n\r\ndisplay ip statistics\r\ndisplay temperature "
               "0\r\ndisplay power 0/8\r\n"
               "display runstat callinfo\r\ndisplay current-configuration simple\r\n\r\n"
               "display io-packetfile information\r\n\r\ndisplay progress load\r\n\r\ndisplay "
               "progress upgrade\r\n\r\n"
               "interface giu 0/19\r\ndisplay port ddm-info 0\r\nquit\r\n"
            << any;
        // The serial, MAC and description looked up here must exist in the demo scenario for the
        // replies to carry no error.
        QTest::newRow("lookups") << "display ont info by-sn 4B4C56520A1B2C01\r\ndisplay ont info "
                                    "by-mac 0011-2233-4401\r\n"
                                    "display ont info by-desc 2026-01-05\r\n"
                                 << any;
    }

    // Every row gets a fresh simulator loaded with the demo scenario and a client that logs in
    // like the console, so state never carries over between rows.
    void accepted()
    {
        QFETCH(QString, script);
        QFETCH(Check, check);
        SimOptions options;
        options.scenario = QStringLiteral("demo");
        options.pageLines = 0;
        options.loginPauseMs = 10; // the login is not under test here
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        // The login has already written to the command log, so only the growth caused by the
        // script is measured. For example, "save\r\n\r\n" has two CRLFs and must grow the log by
        // 2.
        const qsizetype before = sim.device().commandLog().size();
        const qsizetype lines = script.count(QStringLiteral("\r\n"));
        client.send(script);
        // The long timeout covers the largest scripts, such as the board-wide loops of 16 or more
        // commands.
        OLT_TRY_COMPARE_WITH_TIMEOUT(sim.device().commandLog().size(), before + lines, 20000);
        // Once every line is logged, the test waits for the next "#" prompt so that the whole
        // reply has arrived before it is inspected.
        QVERIFY(client.waitFor(QByteArrayLiteral("#"), 5000));
        // The reply is decoded from GBK. Any "% " in it counts as a rejected command and fails the
        // row.
        const QString reply = olt::base::fromGbk(client.replyBeforeProbe());
        QVERIFY2(!reply.contains(QStringLiteral("% ")), qPrintable(reply));
        // ports without ONTs refuse the board-wide commands, as the device does
        const bool boardWide = QByteArray(QTest::currentDataTag()).contains("board") ||
                               QByteArray(QTest::currentDataTag()) == "pon queries";
        if (!boardWide)
            QVERIFY2(!reply.contains(QStringLiteral("\r\n  失败")), qPrintable(reply));
        // The model predicate runs last, with the reply attached to the failure message for
        // diagnosis.
        QVERIFY2(check(sim.device()), qPrintable(reply));
    }

    // One session rebooting the system must drop the other logged-in session as well, using the
    // simulator's default options.
    void rebootClosesEverySession()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient first(sim.port());
        SimClient second(sim.port());
        QVERIFY(first.loginLikeConsole());
        QVERIFY(second.loginLikeConsole());
        first.send(QByteArrayLiteral("reboot system\r\ny\r\n"));
        QVERIFY(first.waitClosed());
        QVERIFY(second.waitClosed());
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"

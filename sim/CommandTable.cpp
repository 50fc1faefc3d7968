/*
 * Maps a command line to its handler through an ordered table of rows, each holding a bitmask of
 * views, a path of leading words and a handler. runCommandLine parses every row's path once. It
 * then tries rows from the top whose mask holds the session's current view and whose path matches
 * the line's first words. The first handler returning true ends the search; a false return lets
 * later rows try the same line. A line that no handler takes is reported unknown from word 0, so
 * row order decides which of two matching rows is asked first.
 */
#include "sim/CommandTable.h"

#include "sim/Commands.h"

#include <algorithm>

namespace olt::sim {

namespace {

using enum Mode;
using namespace commands;

// modes() sets bit int(m) for each view, so a row applies when its mask shares the single bit of
// the current view.
constexpr Modes kEvery = modes({User, Enable, Config, Gpon, Epon, Giu, Emu, Meth, Vlanif, OtherIf,
                                Btv, Mvlan, LineProfile, SrvProfile});
// With User removed, "enable" in the user view reaches enable(), and every other view reaches
// stayPrivileged. The only display row open to the user view is the kEvery "display version".
constexpr Modes kPrivileged = kEvery & ~modes({User});
constexpr Modes kConfig = modes({Config});
// The kPon rows sit above the general displays, so in GPON and EPON views "display ont autofind"
// goes to ponDisplayAutofind first. The general row gets the line only if that handler returns
// false.
constexpr Modes kPon = modes({Gpon, Epon});
// The kProfile row has an empty path, which parsePath turns into no words. startsWith therefore
// accepts every line in these views, and profileViewLine sees each one before the display rows
// below it.
constexpr Modes kProfile = modes({LineProfile, SrvProfile});

// The CLI the console is tested against. Rows are tried from the top: view
// rows come before the general ones they refine.
const QList<CommandRow> kTable = {
    // Every view
    {kEvery, "q", breakKey},
    {kEvery, "switch language-mode", switchLanguage},
    {kEvery, "quit", quit},
    {modes({User}), "enable", enable},
    {kPrivileged, "enable", stayPrivileged},
    {kPrivileged, "config|configure", config},
    {kPrivileged, "return", returnToPrivileged},
    {kPrivileged, "idle-timeout", idleTimeout},
    {kPrivileged, "save", save},

    // GPON and EPON board views
    {kPon, "display ont autofind", ponDisplayAutofind},
    {kPon, "display ont optical-info|traffic|register-info", ponDisplayOntStatus},
    {kPon, "display port info|state", ponDisplayPort},
    {kPon, "ont add", ontAdd},
    {kPon, "ont confirm", ontConfirm},
    {kPon, "ont delete", ontDelete},
    {kPon, "ont modify", ontModify},
    {kPon, "ont reset", ontReset},
    {kPon, "ont factory-setting-restore", ontRestore},
    {kPon, "ont port native-vlan", ontPortNativeVlan},
    {kPon, "ont", unknownOntCommand},
    {kPon, "port", portAutoFind},

    // Uplink board views
    {modes({Giu, OtherIf}), "native-vlan", nativeVlan},
    {modes({Giu}), "display port state", displayUplinkState},
    {modes({Giu}), "display traffic-suppress all", displayTrafficSuppress},
    {modes({Giu}), "display port traffic|ddm-info", displayUplinkTraffic},
    {modes({Giu}), "display port opticstate all", displayOpticState},

    // The fan (EMU) view
    {modes({Emu}), "fan", fan},
    {modes({Emu}), "reset", fanReset},
    {modes({Emu}), "display version", displayFanVersion},
    {modes({Emu}), "display fan", displayFan},

    // BTV and multicast VLAN views
    {modes({Btv}), "igmp user", igmpUser},
    {modes({Mvlan}), "igmp version", igmpVersion},
    {modes({Mvlan}), "igmp mode", igmpMode},
    {modes({Mvlan}), "igmp match mode", igmpMatchMode},
    {modes({Mvlan}), "igmp uplink-port", igmpUplinkPort},
    {modes({Mvlan}), "igmp multicast-vlan|program", igmpMulticastSetting},

    // IP interface views
    {modes({Meth, Vlanif}), "ip address", ipAddress},

    // Line and service profile views keep every line but displays
    {kProfile, "", profileViewLine},

    // Displays, in every view above the user view; the user view has "display version" only
    {kEvery, "display version", displayVersion},
    {kPrivileged, "display board", displayBoard},
    {kPrivileged, "display ont autofind", displayAutofind},
    {kPrivileged, "display ont info", displayOntInfo},
    {kPrivileged, "display ont version", displayOntVersion},
    {kPrivileged, "display service-port", displayServicePort},
    {kPrivileged, "display current-configuration", displayCurrentConfiguration},
    {kPrivileged, "display statistics global", displayStatistics},
    {kPrivileged, "display arp all", displayArp},
    {kPrivileged, "display rogueont", displayRogueOnt},
    {kPrivileged, "display alarm active all", displayAlarms},
    {kPrivileged, "display vlan", displayVlan},
    {kPrivileged, "display port vlan", displayPortVlan},
    {kPrivileged, "display dba-profile all", displayDbaProfiles},
    {kPrivileged, "display ont-lineprofile|ont-srvprofile gpon|epon all", displayOntProfiles},
    {kPrivileged, "display ip routing-table", displayRoutingTable},
    {kPrivileged, "display ip interface brief", displayIpInterfaces},
    {kPrivileged, "display ip statistics", displayIpStatistics},
    {kPrivileged, "display temperature", displayTemperature},
    {kPrivileged, "display power", displayPower},
    {kPrivileged, "display runstat callinfo", displayRunState},
    {kPrivileged, "display io-packetfile information", displayPacketFiles},
    {kPrivileged, "display progress load|upgrade", displayProgress},
    {kPrivileged, "display", unknownDisplay},

    // The configuration view
    {kConfig, "interface", interface},
    {kConfig, "btv", btv},
    {kConfig, "board", board},
    {kConfig, "service-port", servicePort},
    {kConfig, "undo service-port", undoServicePort},
    {kConfig, "vlan", vlan},
    {kConfig, "undo vlan", undoVlan},
    {kConfig, "port vlan", portVlan},
    {kConfig, "multicast-vlan", multicastVlan},
    {kConfig, "dba-profile add", dbaProfileAdd},
    {kConfig, "ont-lineprofile|ont-srvprofile gpon|epon", ontProfile},
    {kConfig, "reboot system", rebootSystem},
    {kConfig, "erase flash data active", eraseFlash},
    {kConfig, "active configuration system", activeConfiguration},
    {kConfig, "system switch-over", switchOver},
    {kConfig, "alarm active clear all", clearAlarms},
    {kConfig, "autosave", autosave},
    {kConfig, "security", securityOrRingCheck},
    {kConfig, "ring check", securityOrRingCheck},
    {kConfig, "backup|load configuration|data tftp", backupOrLoad},
    {kConfig, "ip route-static", routeStatic},
};

// A row's path as words, each word as its choices.
using Path = QList<QStringList>;

// The path is split at blanks, then each word at '|'. For example, "display
// ont-lineprofile|ont-srvprofile gpon|epon all" becomes four words, the second and third with two
// choices each.
Path parsePath(const char *path)
{
    Path words;
    for (const QString &word :
         QString::fromLatin1(path).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word.split(QLatin1Char('|')));
    return words;
}

// Only as many words as the path holds are compared, so any words after the path are left for the
// handler. A line shorter than the path fails, because tok past the end is empty and no choice in
// the table is empty.
bool startsWith(const CommandLine &line, const Path &path)
{
    for (int i = 0; i < path.size(); ++i) {
        const QString word = line.tok(i);
        if (std::none_of(path[i].begin(), path[i].end(), [&](const QString &w) {
                return word.compare(w, Qt::CaseInsensitive) == 0;
            }))
            return false;
    }
    return true;
}

} // namespace

// Returns the same rows, in the same order, that runCommandLine walks.
const QList<CommandRow> &commandTable()
{
    return kTable;
}

void runCommandLine(CommandContext &c)
{
    // The paths are parsed once, on the first call. paths[i] belongs to kTable[i] because both are
    // built from one constant list in a single pass.
    static const QList<Path> paths = [] {
        QList<Path> list;
        for (const CommandRow &row : kTable)
            list.append(parsePath(row.path));
        return list;
    }();
    // In the GPON view, "display version" passes the q, switch and quit rows on words and fails
    // every kPon path at its second word. The Giu, Emu and profile rows fail on the mask, so the
    // line reaches the kEvery "display version" row.
    const Modes current = modes({c.view().mode});
    for (int i = 0; i < kTable.size(); ++i)
        if ((kTable[i].modes & current) && startsWith(c.line(), paths[i]) && kTable[i].handler(c))
            return;
    c.unknownAt(0);
}

} // namespace olt::sim

#pragma once

// The handlers of the command table, one file per family. Each takes the
// session's context and returns false when the line is not its command.

#include "sim/CommandContext.h"

namespace olt::sim::commands {

// Session (CmdSession.cpp)
bool breakKey(CommandContext &c);
bool switchLanguage(CommandContext &c);
bool quit(CommandContext &c);
bool enable(CommandContext &c);
bool stayPrivileged(CommandContext &c);
bool config(CommandContext &c);
bool returnToPrivileged(CommandContext &c);
bool idleTimeout(CommandContext &c);
bool save(CommandContext &c);

// System displays (CmdDisplay.cpp)
bool displayBoard(CommandContext &c);
bool displayCurrentConfiguration(CommandContext &c);
bool displayVersion(CommandContext &c);
bool displayStatistics(CommandContext &c);
bool displayArp(CommandContext &c);
bool displayRogueOnt(CommandContext &c);
bool displayAlarms(CommandContext &c);
bool displayRoutingTable(CommandContext &c);
bool displayIpInterfaces(CommandContext &c);
bool displayIpStatistics(CommandContext &c);
bool displayTemperature(CommandContext &c);
bool displayPower(CommandContext &c);
bool displayRunState(CommandContext &c);
bool displayPacketFiles(CommandContext &c);
bool displayProgress(CommandContext &c);
bool unknownDisplay(CommandContext &c);

// ONTs, and the GPON and EPON board views (CmdOnt.cpp)
bool displayAutofind(CommandContext &c);
bool displayOntInfo(CommandContext &c);
bool displayOntVersion(CommandContext &c);
bool ponDisplayAutofind(CommandContext &c);
bool ponDisplayOntStatus(CommandContext &c);
bool ponDisplayPort(CommandContext &c);
bool ontAdd(CommandContext &c);
bool ontConfirm(CommandContext &c);
bool ontDelete(CommandContext &c);
bool ontModify(CommandContext &c);
bool ontReset(CommandContext &c);
bool ontRestore(CommandContext &c);
bool ontPortNativeVlan(CommandContext &c);
bool unknownOntCommand(CommandContext &c);
bool portAutoFind(CommandContext &c);

// Interface views: entering them, uplink, fan and IP interfaces (CmdInterface.cpp)
bool interface(CommandContext &c);
bool nativeVlan(CommandContext &c);
bool displayUplinkState(CommandContext &c);
bool displayTrafficSuppress(CommandContext &c);
bool displayUplinkTraffic(CommandContext &c);
bool displayOpticState(CommandContext &c);
bool fan(CommandContext &c);
bool fanReset(CommandContext &c);
bool displayFanVersion(CommandContext &c);
bool displayFan(CommandContext &c);
bool ipAddress(CommandContext &c);

// Service ports (CmdServicePort.cpp)
bool servicePort(CommandContext &c);
bool undoServicePort(CommandContext &c);
bool displayServicePort(CommandContext &c);

// VLANs (CmdVlan.cpp)
bool vlan(CommandContext &c);
bool undoVlan(CommandContext &c);
bool portVlan(CommandContext &c);
bool displayVlan(CommandContext &c);
bool displayPortVlan(CommandContext &c);

// Boards and system operations (CmdSystem.cpp)
bool board(CommandContext &c);
bool rebootSystem(CommandContext &c);
bool eraseFlash(CommandContext &c);
bool activeConfiguration(CommandContext &c);
bool switchOver(CommandContext &c);
bool clearAlarms(CommandContext &c);
bool autosave(CommandContext &c);
bool securityOrRingCheck(CommandContext &c);
bool backupOrLoad(CommandContext &c);
bool routeStatic(CommandContext &c);

// BTV and multicast VLANs (CmdMulticast.cpp)
bool btv(CommandContext &c);
bool igmpUser(CommandContext &c);
bool multicastVlan(CommandContext &c);
bool igmpVersion(CommandContext &c);
bool igmpMode(CommandContext &c);
bool igmpMatchMode(CommandContext &c);
bool igmpUplinkPort(CommandContext &c);
bool igmpMulticastSetting(CommandContext &c);

// DBA, line and service profiles (CmdProfile.cpp)
bool dbaProfileAdd(CommandContext &c);
bool ontProfile(CommandContext &c);
bool profileViewLine(CommandContext &c);
bool displayDbaProfiles(CommandContext &c);
bool displayOntProfiles(CommandContext &c);

} // namespace olt::sim::commands

#pragma once

#include "base/OpContext.h"
#include "base/SettingKey.h"

#include <QString>

namespace olt::maintenance {

// The eight check boxes of the group "安全".
enum class SecuritySwitch {
    IpAttack,     // "IP优化全局"
    IpSpoofing,   // "防御IP欺骗"
    MacDuplicate, // "防御MAC漂移"
    MacSpoofing,  // "防御MAC欺骗"
    Dos,          // "防御DOS攻击"
    IcmpAttack,   // "防御ICMP攻击"
    Loop,         // "防御环路功能"
    Ipv6Spoofing, // "防御IPV6欺骗"
};

// The switch's key in config.ini (the loop switch's key is shorter than its caption).
const base::SettingKey &securitySettingsKey(SecuritySwitch which);
QString securityScript(SecuritySwitch which, bool on);

// Sends first, then stores "真"/"假": the key records the operator's choice
// even when the write did not reach the OLT. Only the operator's click runs
// this; restoring the boxes from config.ini at start-up sends nothing.
bool setSecuritySwitch(base::OpContext &ctx, SecuritySwitch which, bool on);

} // namespace olt::maintenance

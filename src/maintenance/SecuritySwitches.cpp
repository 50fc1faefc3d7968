/*
 * Maps each security check box to its command script and its settings key, and applies a switch by
 * sending the script and then storing the new state. Script and key come from two parallel
 * switches over the same enum, so a new member needs a case in both.
 */
#include "maintenance/SecuritySwitches.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"

namespace olt::maintenance {

const base::SettingKey &securitySettingsKey(SecuritySwitch which)
{
    switch (which) {
    case SecuritySwitch::IpAttack:
        return base::keys::kIpOptimiseSwitch;
    case SecuritySwitch::IpSpoofing:
        return base::keys::kIpSpoofingSwitch;
    case SecuritySwitch::MacDuplicate:
        return base::keys::kMacFlappingSwitch;
    case SecuritySwitch::MacSpoofing:
        return base::keys::kMacSpoofingSwitch;
    case SecuritySwitch::Dos:
        return base::keys::kDosSwitch;
    case SecuritySwitch::IcmpAttack:
        return base::keys::kIcmpSwitch;
    case SecuritySwitch::Loop:
        return base::keys::kLoopSwitch;
    case SecuritySwitch::Ipv6Spoofing:
        return base::keys::kIpv6SpoofingSwitch;
    }
    // Reached only for a value outside the enum, and it then falls back to the first switch's key.
    return base::keys::kIpOptimiseSwitch;
}

QString securityScript(SecuritySwitch which, bool on)
{
    const QString state = on ? QStringLiteral(" enable\r\n") : QStringLiteral(" disable\r\n");
    // These three disables ask the OLT's own confirmation.
    const QString confirm = on ? QString() : QStringLiteral("y\r\n");
    switch (which) {
    case SecuritySwitch::IpAttack:
        return QStringLiteral("security anti-ipattack") + state;
    case SecuritySwitch::IpSpoofing:
        return QStringLiteral("security anti-ipspoofing") + state;
    case SecuritySwitch::MacDuplicate:
        return QStringLiteral("security anti-macduplicate") + state;
    case SecuritySwitch::MacSpoofing:
        return QStringLiteral("security anti-macspoofing") + state;
    case SecuritySwitch::Dos:
        return QStringLiteral("security anti-dos") + state + confirm;
    case SecuritySwitch::IcmpAttack:
        return QStringLiteral("security anti-icmpattack") + state;
    case SecuritySwitch::Loop:
        return QStringLiteral("ring check") + state + confirm;
    case SecuritySwitch::Ipv6Spoofing:
        return QStringLiteral("security anti-ipv6spoofing") + state + confirm;
    }
    return {};
}

bool setSecuritySwitch(base::OpContext &ctx, SecuritySwitch which, bool on)
{
    // A refused write returns before the settings are touched, so the stored state changes only
    // after the channel accepted the script.
    if (!ctx.channel.send(securityScript(which, on)))
        return false;
    base::saveSwitch(ctx.settings, ctx.questions, securitySettingsKey(which), on);
    return true;
}

} // namespace olt::maintenance

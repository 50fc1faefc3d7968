#include "maintenance/SecuritySwitches.h"

#include "base/SettingsSave.h"

namespace olt::maintenance {

QString securitySettingsKey(SecuritySwitch which)
{
    switch (which) {
    case SecuritySwitch::IpAttack:
        return QStringLiteral("IP优化全局");
    case SecuritySwitch::IpSpoofing:
        return QStringLiteral("防御IP欺骗");
    case SecuritySwitch::MacDuplicate:
        return QStringLiteral("防御MAC漂移");
    case SecuritySwitch::MacSpoofing:
        return QStringLiteral("防御MAC欺骗");
    case SecuritySwitch::Dos:
        return QStringLiteral("防御DOS攻击");
    case SecuritySwitch::IcmpAttack:
        return QStringLiteral("防御ICMP攻击");
    case SecuritySwitch::Loop:
        return QStringLiteral("防御环路");
    case SecuritySwitch::Ipv6Spoofing:
        return QStringLiteral("防御IPV6欺骗");
    }
    return {};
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

void setSecuritySwitch(base::OpContext &ctx, SecuritySwitch which, bool on)
{
    ctx.channel.send(securityScript(which, on));
    base::saveSwitch(ctx.settings, ctx.questions, QStringLiteral("其他"),
                     securitySettingsKey(which), on);
}

} // namespace olt::maintenance

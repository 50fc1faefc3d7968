/*
 * Assembles the "ont add" scripts from command words chosen by PON technology: GPON authenticates
 * by serial number and is managed over OMCI, EPON by MAC and over OAM. Each script enters the
 * interface, adds the terminal on its port, gives the profiles and a description, then quits.
 */
#include "provisioning/RegistrationScripts.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"

namespace olt::provisioning {

namespace {

QString authWord(Pon pon)
{
    return pon == Pon::Gpon ? QStringLiteral(" sn-auth ") : QStringLiteral(" mac-auth ");
}

QString managedWord(Pon pon)
{
    return pon == Pon::Gpon ? QStringLiteral(" omci ont-lineprofile-id ")
                            : QStringLiteral(" oam ont-lineprofile-id ");
}

// For GPON with frame/slot "0/1", port "3" and identity X, this gives "interface gpon 0/1\r\nont
// add 3 sn-auth X", and the caller appends the rest.
QString ontAddHead(Pon pon, const QString &frameSlot, const QString &port, const QString &identity)
{
    return interfaceWord(pon) + frameSlot + QStringLiteral("\r\nont add ") + port + authWord(pon) +
           identity;
}

} // namespace

QString interfaceWord(Pon pon)
{
    return pon == Pon::Gpon ? QStringLiteral("interface gpon ") : QStringLiteral("interface epon ");
}

Profiles Profiles::read(const base::Settings &settings, Pon pon)
{
    // The line profile comes first and the service profile second, each read from the GPON or EPON
    // setting keys.
    if (pon == Pon::Gpon)
        return {settings.read(base::keys::kGponLineProfile),
                settings.read(base::keys::kGponServiceProfile)};
    return {settings.read(base::keys::kEponLineProfile),
            settings.read(base::keys::kEponServiceProfile)};
}

QString readGemport(const base::Settings &settings)
{
    return settings.read(base::keys::kGemport);
}

QString registerOntScript(Pon pon, const replies::FspParts &fsp, const QString &identity,
                          const Profiles &profiles, const QString &date)
{
    return ontAddHead(pon, fsp.frameSlot, fsp.address.port, identity) + managedWord(pon) +
           profiles.line + QStringLiteral(" ont-srvprofile-id ") + profiles.service +
           QStringLiteral(" desc ") + date + QStringLiteral("\r\nquit\r\n");
}

QString registerOnuScript(Pon pon, const replies::FspParts &fsp, const QString &identity,
                          const QString &lineProfile, const QString &date)
{
    // The ONU form uses "snmp" management and a line profile only, with no service profile.
    return ontAddHead(pon, fsp.frameSlot, fsp.address.port, identity) +
           QStringLiteral(" snmp ont-lineprofile-id ") + lineProfile + QStringLiteral(" desc ") +
           date + QStringLiteral("\r\nquit\r\n");
}

// Unlike the row scripts, the description is the form's own text wrapped in double quotes rather
// than the date.
QString registerFromFormScript(Pon pon, const base::PortAddress &address, const QString &identity,
                               const Profiles &profiles, const QString &description)
{
    return ontAddHead(pon, address.frameSlot(), address.port, identity) + managedWord(pon) +
           profiles.line + QStringLiteral(" ont-srvprofile-id ") + profiles.service +
           QStringLiteral(" desc \"") + description + QStringLiteral("\"\r\nquit\r\n");
}

} // namespace olt::provisioning

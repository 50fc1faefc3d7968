#pragma once

#include "base/PortAddress.h"
#include "provisioning/Pon.h"
#include "replies/FspParts.h"

#include <QString>

namespace olt::base {
class Settings;
}

namespace olt::provisioning {

// Line and service profile numbers of one technology.
struct Profiles
{
    QString line;
    QString service;

    // "G线路模板"/"G业务模板" (default 1) or "E线路模板"/"E业务模板" (default 2), read now.
    static Profiles read(const base::Settings &settings, Pon pon);
};

// The GEM port named when a GPON ONT's service ports are undone: "gemport" (default 1), read now.
QString readGemport(const base::Settings &settings);

// "interface gpon " or "interface epon ", the head of a port's interface block.
QString interfaceWord(Pon pon);

// The "ont add" scripts. The OLT picks the ONT number; none is named here.

// OMCI (GPON) or OAM (EPON) management, line and service profile, date as description.
QString registerOntScript(Pon pon, const replies::FspParts &fsp, const QString &identity,
                          const Profiles &profiles, const QString &date);
// SNMP management, line profile only.
QString registerOnuScript(Pon pon, const replies::FspParts &fsp, const QString &identity,
                          const QString &lineProfile, const QString &date);
// The form's own frame, slot, port and a quoted description.
QString registerFromFormScript(Pon pon, const base::PortAddress &address, const QString &identity,
                               const Profiles &profiles, const QString &description);

} // namespace olt::provisioning

#pragma once

#include "provisioning/Pon.h"

#include <QString>
#include <QStringList>

namespace olt::provisioning {

// Undoes the ONT's service port, answers the OLT's confirmation, then deletes
// the ONT in its port's interface block. EPON names no gemport.
QString deleteOntScript(Pon pon, const QString &fsp, const QString &ont, const QString &gemport);

// The service ports of one ONT; its answer feeds the multicast cleanup.
QString servicePortQueryScript(const QString &fsp, const QString &ont);

// One "igmp user delete" script per "common" row of a service-port listing
// whose VLAN (second column) is the IPTV outer VLAN. Rows with fewer than six
// columns are left alone; a row whose index is not a number is skipped with a note.
QStringList multicastCleanupScripts(const QString &reply, const QString &iptvOuterVlan,
                                    QStringList *notes = nullptr);

// The lookup that asks where a refused terminal is registered now.
QString relocationQueryScript(Pon pon, const QString &identity);

// The labelled values of a lookup answer, in the order they appear: the
// F/S/P, the ONT number and the identity ("序列号" for GPON, "MAC地址" for EPON).
struct RelocationValues
{
    QStringList values; // each the text after the line's last ":", blanks removed
    bool complete() const { return values.size() >= 3; }
    QString fsp() const { return values.value(0); }
    QString ont() const { return values.value(1); }
    QString identity() const { return values.value(2); }
};
RelocationValues relocationValues(const QString &reply, Pon pon);

} // namespace olt::provisioning

#pragma once

#include <QString>
#include <QStringList>

namespace olt::replies {

// What the OLT's configuration says of one ONT ("display current-configuration
// ont F/S/P ID"): enough to add it back after a deletion. Lines of other
// ONTs, and anything else, are left out.
struct OntConfiguration
{
    QString technology; // "gpon" or "epon"
    QString frameSlot;  // "0/1"
    int port = -1;
    int ontId = -1;
    QString addLine;              // "ont add 3 5 sn-auth ... desc ...", blanks at its ends removed
    QStringList ontLines;         // the ONT's other "ont ..." lines (native VLANs, ...)
    QStringList servicePortLines; // "service-port 22 vlan 100 gpon 0/1/3 ont 5 ..."
    QString serial;               // from the add line: the SN, the MAC, the LOID or password
    QString description;          // from the add line's desc "..."

    // The ONT can be added back: its interface and its add line were read.
    bool complete() const { return !technology.isEmpty() && !addLine.isEmpty(); }

    // `fsp` ("0/1/3") and `ontId` name the ONT the reply is about.
    static OntConfiguration parse(const QString &reply, const QString &fsp, int ontId);

    // The script that adds the ONT back as `ontId` with its own lines, then
    // its service ports, which the OLT numbers afresh.
    QString restoreScript(int ontId) const;

    // Kept with the deletion's record, and read back from there.
    QString toText() const;
    static OntConfiguration fromText(const QString &text);
};

} // namespace olt::replies

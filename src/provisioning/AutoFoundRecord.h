#pragma once

#include <QString>

namespace olt::provisioning {

// The first record of an auto-find reply: the text from the first "框/槽/端口"
// up to the next one. Values are trimmed, ":" and blanks removed, and the
// serial is cut before its readable form; "-" (nothing) reads as empty.
struct AutoFoundRecord
{
    QString fsp;
    QString serial; // "ONT SN"
    QString mac;    // "ONT MAC"; GPON terminals print one too

    static AutoFoundRecord first(const QString &reply);
};

} // namespace olt::provisioning

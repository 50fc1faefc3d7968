/*
 * Cuts an F/S/P text at its slashes into the address pieces and the frame/slot text before the
 * last slash.
 */
#include "replies/FspParts.h"

namespace olt::replies {

FspParts FspParts::split(const QString &fsp)
{
    FspParts p;
    base::PortAddress &a = p.address;
    const qsizetype first = fsp.indexOf(QLatin1Char('/'));
    const qsizetype last = fsp.lastIndexOf(QLatin1Char('/'));
    if (first < 0) {
        a.frame = fsp;
        a.port = fsp;
        return p;
    }
    a.frame = fsp.left(first);
    const qsizetype next = fsp.indexOf(QLatin1Char('/'), first + 1);
    // With one slash, as in 0/3, the slot runs to the end, so slot and port are both 3.
    a.slot = next < 0 ? fsp.mid(first + 1) : fsp.mid(first + 1, next - first - 1);
    a.port = fsp.mid(last + 1);
    p.frameSlot = fsp.left(last);
    return p;
}

} // namespace olt::replies

/*
 * Splits a selected ONT's F/S/P text at its last slash: "0/1/3" gives frame/slot "0/1" and port
 * "3". A text without a slash gives an empty frame/slot and the whole text as port.
 */
#include "maintenance/SelectedOnt.h"

namespace olt::maintenance {

QString SelectedOnt::frameSlot() const
{
    const qsizetype slash = fsp.lastIndexOf(u'/');
    return slash < 0 ? QString() : fsp.left(slash);
}

QString SelectedOnt::port() const
{
    const qsizetype slash = fsp.lastIndexOf(u'/');
    return slash < 0 ? fsp : fsp.mid(slash + 1);
}

QString SelectedOnt::spaced(const QString &text)
{
    QString out = text;
    out.replace(u'/', u' ');
    return out;
}

} // namespace olt::maintenance

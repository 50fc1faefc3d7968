/*
 * Reads frame/slot and port out of the stored F/S/P through FspParts, splitting it again on each
 * call.
 */
#include "operations/SelectedOnt.h"

#include "replies/FspParts.h"

namespace olt::operations {

QString SelectedOnt::frameSlot() const
{
    return replies::FspParts::split(fsp).frameSlot;
}

QString SelectedOnt::port() const
{
    return replies::FspParts::split(fsp).address.port;
}

QString SelectedOnt::spaced(const QString &text)
{
    QString out = text;
    out.replace(u'/', u' ');
    return out;
}

} // namespace olt::operations

/*
 * Cuts the first auto-find record out of a reply and reads its F/S/P, serial and MAC through the
 * ReplyText helpers.
 */
#include "provisioning/FirstAutoFound.h"

#include "provisioning/ReplyText.h"

namespace olt::provisioning {

namespace {

QString value(const QString &record, const QString &label)
{
    const QString v = cutIdentity(squeezeValue(textBetween(record, label, QStringLiteral("\r\n"))));
    return v == QLatin1String("-") ? QString() : v;
}

} // namespace

replies::AutoFoundRow firstAutoFound(const QString &reply)
{
    const QString fspLabel = QStringLiteral("框/槽/端口");
    QString record = reply;
    // When the label is absent, the whole reply is the record.
    const qsizetype start = reply.indexOf(fspLabel);
    if (start >= 0) {
        const qsizetype next = reply.indexOf(fspLabel, start + fspLabel.size());
        record = next < 0 ? reply.mid(start) : reply.mid(start, next - start);
    }
    replies::AutoFoundRow r;
    // The F/S/P gets neither the identity cut nor the "-" check that the serial and MAC get.
    r.fsp = squeezeValue(textBetween(record, fspLabel, QStringLiteral("\r\n")));
    r.serial = value(record, QStringLiteral("ONT SN"));
    r.mac = value(record, QStringLiteral("ONT MAC"));
    return r;
}

} // namespace olt::provisioning

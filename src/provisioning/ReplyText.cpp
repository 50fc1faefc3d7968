/*
 * Small helpers for reading OLT replies: splitting a reply at CR LF, squeezing a labelled value,
 * and cutting the readable suffix off a serial.
 */
#include "provisioning/ReplyText.h"

namespace olt::provisioning {

QStringList replyLines(const QString &reply)
{
    return reply.split(QStringLiteral("\r\n"));
}

QString squeezeValue(const QString &value)
{
    QString v = value.trimmed();
    v.remove(QLatin1Char(':'));
    v.remove(QLatin1Char(' '));
    return v;
}

QString cutIdentity(const QString &identity)
{
    // Only the last "(" counts, so "A(B)(C)" gives "A(B)".
    const qsizetype open = identity.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return identity;
    return identity.left(open).trimmed();
}

} // namespace olt::provisioning

#include "provisioning/ReplyText.h"

namespace olt::provisioning {

QString textBetween(const QString &text, const QString &start, const QString &end)
{
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return {};
    const qsizetype from = s + start.size();
    const qsizetype e = text.indexOf(end, from);
    if (e < 0)
        return {};
    return text.mid(from, e - from);
}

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
    const qsizetype open = identity.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return identity;
    return identity.left(open).trimmed();
}

} // namespace olt::provisioning

/*
 * Formats a QDateTime's time as hour, minute, second and its date as year, month, day, padding
 * each part after the year to two digits and using ":" or "-" when the given separator is empty.
 */
#include "base/Clock.h"

namespace olt::base {

namespace {
// Prefixes a zero and keeps the last two characters, so 7 gives "07" and 12 gives "12".
QString twoDigits(int value)
{
    return (QStringLiteral("0") + QString::number(value)).right(2);
}
} // namespace

QString timeStampText(const QDateTime &when, const QString &separator)
{
    const QString sep = separator.isEmpty() ? QStringLiteral(":") : separator;
    const QTime t = when.time();
    return twoDigits(t.hour()) + sep + twoDigits(t.minute()) + sep + twoDigits(t.second());
}

QString dateText(const QDateTime &when, const QString &separator)
{
    const QString sep = separator.isEmpty() ? QStringLiteral("-") : separator;
    const QDate d = when.date();
    return QString::number(d.year()) + sep + twoDigits(d.month()) + sep + twoDigits(d.day());
}

} // namespace olt::base

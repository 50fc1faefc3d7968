/*
 * Turns the typed period into timer milliseconds and words the note shown when it cannot be used.
 */
#include "operations/RegistrationPeriod.h"

#include <cmath>
#include <limits>

namespace olt::operations {

int registrationIntervalMs(const QString &periodText)
{
    bool ok = false;
    const double minutes = periodText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(minutes) || !(minutes > 0))
        return 0;
    // For example "1.5" gives 90000 ms, while "0.000001" rounds to 0 and so stops the timer; the
    // cap keeps the cast within int.
    const double ms = std::round(minutes * 60000.0);
    return ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(ms);
}

QString unusablePeriodNote(const QString &periodText)
{
    return QStringLiteral("自动注册未运行：周期不是大于0的分钟数（%1）").arg(periodText);
}

} // namespace olt::operations

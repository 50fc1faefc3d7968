/*
 * Checks text against fixed regular expressions, so a value taken from an OLT reply has the
 * expected shape before it goes into a command.
 */
#include "provisioning/Shapes.h"

#include <QRegularExpression>

namespace olt::provisioning {

namespace {

bool matches(const QString &text, const char *pattern)
{
    // The anchored pattern must cover the whole text: "12/3/4x" fails isFsp, and empty text fails
    // every check.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

} // namespace

bool isSerialNumber(const QString &text)
{
    return matches(text, "[0-9A-Fa-f]{16}");
}

bool isMacAddress(const QString &text)
{
    return matches(text, "[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}");
}

bool isFsp(const QString &text)
{
    return matches(text, "[0-9]+/[0-9]+/[0-9]+");
}

bool isNumber(const QString &text)
{
    return matches(text, "[0-9]+");
}

} // namespace olt::provisioning

#include "support/IniKeys.h"

#include "app/Gbk.h"

#include <QFile>

namespace olt::test {

QStringList iniKeys(const QString &iniPath, const QString &section)
{
    QFile f(iniPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    bool inside = false;
    for (const QString &line : app::fromGbk(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside && line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

} // namespace olt::test

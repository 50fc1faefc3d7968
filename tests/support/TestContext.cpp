/*
 * Reads back today's operation log, found in the log folder by the fake clock's date.
 */
#include "support/TestContext.h"

#include "base/Gbk.h"

#include <QDir>
#include <QFile>

namespace olt::test {

QStringList TestContext::logLines() const
{
    QFile f(QDir(log.folder()).filePath(base::dateText(clock.now()) + QStringLiteral(".txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = base::fromGbk(f.readAll()).split(QStringLiteral("\r\n"));
    // Each line ends in CR LF, which leaves an empty last piece after the split.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace olt::test

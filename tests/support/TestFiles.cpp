#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

namespace olt::test {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QByteArray readFixture(const QString &name)
{
    return readFile(QDir(QStringLiteral(OLT_FIXTURES_DIR)).filePath(name));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

} // namespace olt::test

/*
 * These are file helpers for tests. They read and write whole files and abort the run on failure,
 * read fixtures and docs guides from directories defined at build time, take one member out of a
 * zip, and cut a scripted block out of a guide.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace olt::test {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be read stops the whole run through qFatal instead of returning empty
    // bytes.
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

QByteArray zipPart(const QString &file, const QString &part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    // A 30 s timeout or a nonzero exit both give empty bytes.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

QString readGuide(const QString &name)
{
    return QString::fromUtf8(
        readFile(QDir(QStringLiteral(OLT_SOURCE_DIR)).filePath(QStringLiteral("docs/") + name)));
}

QString guideScript(const QString &guide, const QString &name)
{
    const QString marker = QStringLiteral("<!-- script: %1 -->").arg(name);
    const qsizetype at = guide.indexOf(marker);
    // The marker must appear exactly once. Otherwise the returned text cannot equal any real
    // script, so a comparison against it fails.
    if (at < 0 || guide.indexOf(marker, at + 1) >= 0)
        return QStringLiteral("<marker %1 missing or repeated>").arg(name);
    QStringList lines = guide.mid(at + marker.size()).split(QLatin1Char('\n'));
    qsizetype i = 0;
    // Blank lines between the marker and the opening fence are skipped.
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    if (i == lines.size() || !lines[i].startsWith(QStringLiteral("```")))
        return QStringLiteral("<no block after %1>").arg(name);
    QString script;
    // Collects lines up to the closing fence, or to the end if there is none. For example, lines
    // "a" and "b" give "a\r\nb\r\n".
    for (++i; i < lines.size() && !lines[i].startsWith(QStringLiteral("```")); ++i)
        script += lines[i] + QStringLiteral("\r\n");
    return script;
}

} // namespace olt::test

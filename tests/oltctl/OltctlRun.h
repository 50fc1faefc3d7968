#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace olt::test {

struct OltctlRun
{
    int exitCode = -1; // -1 also when the tool did not start, crashed or hung
    QString out;
    QString err;
};

// Runs the built command-line tool with the given standard input.
inline OltctlRun runOltctl(const QStringList &args, const QByteArray &input = {},
                           const QString &workingDir = {})
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(QStringLiteral(OLTCTL_PATH), args);
    if (!p.waitForStarted(30000))
        return {-1, {}, QStringLiteral("oltctl did not start")};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {-1, {}, QStringLiteral("oltctl did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace olt::test

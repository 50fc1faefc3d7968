#include "base/ProgramDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace olt::base {

bool isPackagedBuild()
{
#ifdef OLT_PACKAGED
    return true;
#else
    return false;
#endif
}

QString perUserDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("olt-console"));
}

namespace {

// A file can be made there. On Windows the access list, not the read-only
// flag that QFileInfo::isWritable() reads, keeps users out of Program Files.
bool canCreateFiles(const QString &directory)
{
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral("olt-probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString programDirectory(const QString &executableDir, bool packaged)
{
    if (packaged)
        return perUserDirectory();
    const QFileInfo dir(executableDir);
    return dir.isDir() && dir.isWritable() && canCreateFiles(executableDir) ? executableDir
                                                                            : perUserDirectory();
}

QString programDirectory(const QString &executableDir)
{
    return programDirectory(executableDir, isPackagedBuild());
}

} // namespace olt::base

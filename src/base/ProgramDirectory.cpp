#include "base/ProgramDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

QString programDirectory(const QString &executableDir, bool packaged)
{
    if (packaged)
        return perUserDirectory();
    const QFileInfo dir(executableDir);
    return dir.isDir() && dir.isWritable() ? executableDir : perUserDirectory();
}

QString programDirectory(const QString &executableDir)
{
    return programDirectory(executableDir, isPackagedBuild());
}

} // namespace olt::base

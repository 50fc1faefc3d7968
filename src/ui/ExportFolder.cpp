/*
 * Remembers the folder of the last export file chosen, in a function-local static shared by every
 * dialog for the program's run, and builds each dialog's start path from it. When nothing is
 * remembered, the start path falls back to the documents folder, then the home folder.
 */
#include "ui/ExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace olt::ui {

QString &ExportFolder::last()
{
    static QString folder;
    return folder;
}

QString ExportFolder::startPath(const QString &suggestedName)
{
    QString folder = last();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(suggestedName);
}

void ExportFolder::remember(const QString &chosenPath)
{
    // A cancelled dialog gives an empty path, which keeps the folder already remembered.
    if (!chosenPath.isEmpty())
        last() = QFileInfo(chosenPath).absolutePath();
}

void ExportFolder::forget()
{
    last().clear();
}

} // namespace olt::ui

/*
 * Installs Qt's own translation from the first of two folders that loads it, the program's folder
 * before Qt's.
 */
#include "ui/frame/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace olt::ui {

bool installQtTranslation(QCoreApplication &app, const QString &programDirectory)
{
    const QString name = QStringLiteral("qtbase_zh_CN");
    const QStringList folders{QDir(programDirectory).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&app);
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            return true;
        // Not installed, so it is deleted now rather than staying a child of the application until
        // exit.
        delete translator;
    }
    return false;
}

} // namespace olt::ui

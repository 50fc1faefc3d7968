/*
 * Finds the settings directory, reads the store configuration from it, refuses a store that is off
 * or a SQLite file that does not exist, then opens the database and hands ownership of it to the
 * caller.
 */
#include "oltctl/StoreAt.h"

#include "base/ProgramDirectory.h"
#include "base/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace olt::oltctl {

std::unique_ptr<store::Database> openStoreAt(const QString &dir, const char *command,
                                             QTextStream &err)
{
    // A relative DIR is made absolute against the current directory.
    const QString directory = dir.isEmpty()
                                  ? base::programDirectory(QCoreApplication::applicationDirPath())
                                  : QDir(dir).absolutePath();
    const base::Settings settings(directory);
    const store::StoreConfig config = store::StoreConfig::fromSettings(settings);
    if (config.kind == store::StoreKind::None) {
        err << "oltctl " << command << ": the store is off in " << settings.filePath() << "\n";
        return nullptr;
    }
    // The existence test comes before open, so a missing file is reported instead of being made by
    // the open.
    if (config.kind == store::StoreKind::Sqlite && !QFileInfo::exists(config.sqlitePath)) {
        err << "oltctl " << command << ": no store at "
            << QDir::toNativeSeparators(config.sqlitePath) << "\n";
        return nullptr;
    }
    auto database = std::make_unique<store::Database>(config, QStringLiteral("oltctl"));
    if (const store::DbError opened = database->open(); !opened.ok()) {
        err << "oltctl " << command << ": cannot open " << config.where() << ": " << opened.text
            << "\n";
        return nullptr;
    }
    return database;
}

} // namespace olt::oltctl

/*
 * Builds a StoreConfig from the settings, trimming every text value. The SQLite file and the
 * pending file are placed relative to the directory of the settings file, and a missing or invalid
 * number falls back to its key's default.
 */
#include "store/StoreConfig.h"

#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace olt::store {

StoreConfig StoreConfig::fromSettings(const base::Settings &settings)
{
    namespace keys = base::keys;
    StoreConfig config;
    const QString kind = settings.read(keys::kStoreKind).trimmed();
    // PostgreSQL matches in any case and the other word only exactly; any other value keeps
    // StoreConfig's default kind.
    if (kind.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        config.kind = StoreKind::Postgres;
    else if (kind == u"关闭")
        config.kind = StoreKind::None;
    const QDir dir = QFileInfo(settings.filePath()).absoluteDir();
    QString file = settings.read(keys::kStoreFile).trimmed();
    if (file.isEmpty())
        file = keys::kStoreFile.defaultText();
    // With settings at /x/conf.ini, "data/a.db" gives /x/data/a.db; an absolute path stays as it
    // is.
    config.sqlitePath = QDir::cleanPath(dir.absoluteFilePath(file));
    config.host = settings.read(keys::kStoreHost).trimmed();
    bool ok = false;
    const int port = settings.read(keys::kStorePort).trimmed().toInt(&ok);
    // A value that is not a number, or lies outside 1..65535, falls back to the default port.
    config.port = ok && port > 0 && port < 65536 ? port : keys::kStorePort.defaultText().toInt();
    config.name = settings.read(keys::kStoreName).trimmed();
    config.user = settings.read(keys::kStoreUser).trimmed();
    config.password = base::password::decode(settings.read(keys::kStorePassword));
    config.pendingPath = dir.absoluteFilePath(QStringLiteral("console-pending.jsonl"));
    // A negative or non-numeric count gives the default; 0 stays and turns purging off for that
    // table.
    const auto days = [&settings](const base::SettingKey &key) {
        bool valid = false;
        const int n = settings.read(key).trimmed().toInt(&valid);
        return valid && n >= 0 ? n : key.defaultText().toInt();
    };
    config.sightingDays = days(keys::kStoreSightingDays);
    config.readingDays = days(keys::kStoreReadingDays);
    return config;
}

QString StoreConfig::where() const
{
    switch (kind) {
    case StoreKind::Sqlite:
        return QDir::toNativeSeparators(sqlitePath);
    case StoreKind::Postgres:
        // user u, host h, port 5432, name n gives "u@h:5432/n"; the port is a number, so it takes
        // a separate arg.
        return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(name);
    case StoreKind::None:
        break;
    }
    return {};
}

} // namespace olt::store

#pragma once

#include <QString>

namespace olt::base {
class Settings;
}

namespace olt::store {

enum class StoreKind { None, Sqlite, Postgres };

// Where the records are kept, as [数据库] says.
struct StoreConfig
{
    StoreKind kind = StoreKind::Sqlite;
    QString sqlitePath; // absolute
    QString host;
    int port = 5432;
    QString name;
    QString user;
    QString password;
    // Records the store could not take before the program closed wait here
    // for the next run.
    QString pendingPath;
    int sightingDays = 90; // 0 keeps them
    int readingDays = 90;

    // Relative file names are beside config.ini, where the program keeps its files.
    static StoreConfig fromSettings(const base::Settings &settings);
    // The file, or user@host:port/name; never the password.
    QString where() const;
};

} // namespace olt::store

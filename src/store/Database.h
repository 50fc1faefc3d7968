#pragma once

#include "store/StoreConfig.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;
class QSqlQuery;

namespace olt::store {

// What went wrong with the store, as far as what to do next goes.
enum class Fault {
    None,
    Busy,        // another writer holds it: try again shortly
    ReadOnly,    // the file or the server refuses writes
    Full,        // no room left
    Damaged,     // not a database any more (SQLite): set it aside
    Unreachable, // no connection (PostgreSQL), or the file cannot be opened
    Conflict,    // another console wrote first (two writers): try again at once
    TooNew,      // written by a newer version of the program: left alone
    Other,
};

struct DbError
{
    Fault fault = Fault::None;
    QString text;
    bool ok() const { return fault == Fault::None; }
};

// One connection to the store, used on the thread that opened it. Opening
// brings the schema up to date.
class Database
{
public:
    Database(StoreConfig config, QString connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    DbError open();
    void close();
    bool isOpen() const;
    QSqlDatabase db() const;
    const StoreConfig &config() const { return m_config; }

    // Moves a damaged SQLite file (and its journal) aside under a dated name;
    // that name, or empty when it could not be moved.
    QString setAside();

    static constexpr int kSchemaVersion = 2;
    // Brings the schema to `upTo`, one version at a time, each in its own transaction.
    static DbError migrate(QSqlDatabase db, StoreKind kind, int upTo = kSchemaVersion);
    static int schemaVersion(QSqlDatabase db);
    static DbError errorOf(const QSqlError &error, StoreKind kind);
    // A write transaction; on SQLite it holds the write lock from its start.
    static DbError begin(QSqlDatabase db, StoreKind kind);
    static DbError commit(QSqlDatabase db, StoreKind kind);
    static void rollback(QSqlDatabase db, StoreKind kind);
    static DbError failed(const QSqlQuery &query, StoreKind kind);

private:
    DbError connect();

    StoreConfig m_config;
    QString m_name;
};

} // namespace olt::store

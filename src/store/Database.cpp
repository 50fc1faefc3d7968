/*
 * Opens one named Qt SQL connection, to either a SQLite file or a PostgreSQL server, and brings
 * its schema to kSchemaVersion before reporting success. open first closes any earlier connection;
 * connect then configures the driver and runs migrate, and a failure anywhere closes again so a
 * later open starts clean. migrate, begin, commit and rollback are static and take the connection,
 * so other store code shares the same transaction handling. errorOf turns driver errors into a
 * Fault, which tells callers whether to retry, wait, set the file aside or stop.
 */
#include "store/Database.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace olt::store {

namespace {

// Each version's statements; a store at version n runs those after n. The
// SQL is the subset both SQLite and PostgreSQL read alike.
const QList<QStringList> &migrations()
{
    // Entry i holds the statements that take a store from version i to i + 1, and migrate reads
    // entry at(version - 1). Each version up to kSchemaVersion therefore needs an entry here.
    static const QList<QStringList> steps = {
        // 1: operation records, chained by hash.
        {QStringLiteral("CREATE TABLE operation_records ("
                        "seq BIGINT PRIMARY KEY, sent_at TEXT NOT NULL, olt TEXT NOT NULL, "
                        "olt_address TEXT NOT NULL, os_user TEXT NOT NULL, caption TEXT NOT NULL, "
                        "target TEXT NOT NULL, script TEXT NOT NULL, unattended INTEGER NOT NULL, "
                        "verdict TEXT NOT NULL, verdict_text TEXT NOT NULL, detail TEXT NOT NULL, "
                        "prev_hash TEXT NOT NULL, hash TEXT NOT NULL)"),
         QStringLiteral("CREATE INDEX operation_records_sent_at ON operation_records (sent_at)")},
        // 2: what the listings told about each ONT, and its optical readings.
        // Times are seconds since 1970 (UTC): a sighting row stays small.
        {QStringLiteral("CREATE TABLE sightings (seen_at BIGINT NOT NULL, olt TEXT NOT NULL, "
                        "kind INTEGER NOT NULL, fsp TEXT NOT NULL, ont_id TEXT NOT NULL, "
                        "serial TEXT NOT NULL, description TEXT NOT NULL, run_state TEXT NOT NULL, "
                        "config_state TEXT NOT NULL, detail TEXT NOT NULL)"),
         QStringLiteral("CREATE INDEX sightings_serial ON sightings (serial)"),
         QStringLiteral("CREATE INDEX sightings_seen_at ON sightings (seen_at)"),
         QStringLiteral("CREATE TABLE latest_sightings (olt TEXT NOT NULL, serial TEXT NOT NULL, "
                        "seen_at BIGINT NOT NULL, kind INTEGER NOT NULL, fsp TEXT NOT NULL, "
                        "ont_id TEXT NOT NULL, description TEXT NOT NULL, run_state TEXT NOT NULL, "
                        "config_state TEXT NOT NULL, PRIMARY KEY (olt, serial))"),
         QStringLiteral("CREATE TABLE optical_readings (at BIGINT NOT NULL, olt TEXT NOT NULL, "
                        "fsp TEXT NOT NULL, ont_id TEXT NOT NULL, ont_rx DOUBLE PRECISION, "
                        "ont_tx DOUBLE PRECISION, olt_rx DOUBLE PRECISION)"),
         QStringLiteral(
             "CREATE INDEX optical_readings_ont ON optical_readings (olt, fsp, ont_id, at)")},
    };
    return steps;
}

} // namespace

Database::Database(StoreConfig config, QString connectionName)
    : m_config(std::move(config))
    , m_name(std::move(connectionName))
{
}

Database::~Database()
{
    close();
}

QSqlDatabase Database::db() const
{
    // false: the registered connection is looked up without trying to open it.
    return QSqlDatabase::database(m_name, false);
}

bool Database::isOpen() const
{
    // contains is checked first, so a closed Database answers false without looking up a name that
    // is no longer registered.
    return QSqlDatabase::contains(m_name) && db().isOpen();
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The handle lives only inside this block, so no copy of the connection is left when
        // removeDatabase drops the name.
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

DbError Database::open()
{
    // Removing the name first means addDatabase in connect never meets a name that is still
    // registered.
    close();
    const DbError error = connect();
    // Half open is not open: the next try starts again from the connection.
    if (!error.ok())
        close();
    return error;
}

DbError Database::connect()
{
    const bool sqlite = m_config.kind == StoreKind::Sqlite;
    // A driver that cannot be loaded gives an invalid handle, which is reported as Unreachable
    // together with the driver's text.
    QSqlDatabase d = QSqlDatabase::addDatabase(
        sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_name);
    if (!d.isValid())
        return {Fault::Unreachable, QStringLiteral("没有数据库驱动：") + d.lastError().text()};
    if (sqlite) {
        // The busy timeout below is in milliseconds: a writer waits up to five seconds for a lock
        // before getting a busy error.
        d.setDatabaseName(m_config.sqlitePath);
        // Another console on the same file waits a little rather than failing at once.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        d.setHostName(m_config.host);
        d.setPort(m_config.port);
        d.setDatabaseName(m_config.name);
        d.setUserName(m_config.user);
        d.setPassword(m_config.password);
        d.setConnectOptions(QStringLiteral("connect_timeout=5"));
    }
    if (!d.open())
        return errorOf(d.lastError(), m_config.kind);
    if (sqlite) {
        QSqlQuery q(d);
        // The first statement is where a file that is not a database says so.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
            !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            return failed(q, m_config.kind);
    }
    // Migration runs on every open, so each console brings an older store up to date itself.
    return migrate(d, m_config.kind);
}

DbError Database::begin(QSqlDatabase db, StoreKind kind)
{
    // PostgreSQL uses the driver's own transaction calls; only SQLite needs an explicit statement.
    if (kind != StoreKind::Sqlite)
        return db.transaction() ? DbError{} : errorOf(db.lastError(), kind);
    // A writer takes the lock at the start: two that both read first could
    // not both go on to write, and SQLite would refuse one at once.
    QSqlQuery q(db);
    return q.exec(QStringLiteral("BEGIN IMMEDIATE")) ? DbError{} : failed(q, kind);
}

DbError Database::commit(QSqlDatabase db, StoreKind kind)
{
    if (kind != StoreKind::Sqlite)
        return db.commit() ? DbError{} : errorOf(db.lastError(), kind);
    QSqlQuery q(db);
    return q.exec(QStringLiteral("COMMIT")) ? DbError{} : failed(q, kind);
}

void Database::rollback(QSqlDatabase db, StoreKind kind)
{
    if (kind != StoreKind::Sqlite) {
        db.rollback();
        return;
    }
    QSqlQuery q(db);
    // The result is ignored, because rollback runs on paths that already carry an error to report.
    q.exec(QStringLiteral("ROLLBACK"));
}

int Database::schemaVersion(QSqlDatabase db)
{
    QSqlQuery q(db);
    // -1 stands both for a failed query and for a table without a row.
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

DbError Database::migrate(QSqlDatabase db, StoreKind kind, int upTo)
{
    QSqlQuery q(db);
    // Each step reads the version inside its own transaction: another
    // console may be bringing the same store up to date.
    if (!db.tables().contains(QStringLiteral("schema_version"))) {
        // The table and its single row at version 0 are created in one transaction. IF NOT EXISTS
        // and the row count mean a console that finds the work already done changes nothing.
        if (const DbError began = begin(db, kind); !began.ok())
            return began;
        bool ok = q.exec(QStringLiteral(
                      "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) &&
                  q.exec(QStringLiteral("SELECT COUNT(*) FROM schema_version")) && q.next();
        if (ok && q.value(0).toInt() == 0)
            ok = q.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"));
        if (!ok) {
            const DbError error = failed(q, kind);
            rollback(db, kind);
            return error;
        }
        // The count query's result is released before COMMIT, so no statement stays active across
        // it.
        q.finish();
        if (const DbError committed = commit(db, kind); !committed.ok())
            return committed;
    }
    // Each pass is one transaction that raises the store by one version. A store at 0 takes two
    // passes to reach 2, then a third pass that only reads 2 and returns.
    for (;;) {
        if (const DbError began = begin(db, kind); !began.ok())
            return began;
        const int at = schemaVersion(db);
        // A version table with no row is reported as Damaged instead of being guessed at.
        if (at < 0) {
            const DbError error =
                q.lastError().isValid()
                    ? failed(q, kind)
                    : DbError{Fault::Damaged, QStringLiteral("数据库中没有版本号")};
            rollback(db, kind);
            return error;
        }
        // A newer store is left untouched: the transaction that only read it is rolled back.
        if (at > kSchemaVersion) {
            rollback(db, kind);
            return {Fault::TooNew,
                    QStringLiteral("数据库由较新版本的程序创建（版本 %1），本程序只认识到版本 %2")
                        .arg(at)
                        .arg(kSchemaVersion)};
        }
        // The store is up to date. Since nothing was written, rollback just ends the transaction.
        if (at >= upTo) {
            rollback(db, kind);
            return {};
        }
        const int version = at + 1;
        bool ok = true;
        // Once a statement fails, ok stays false and the remaining statements are skipped.
        for (const QString &sql : migrations().at(version - 1))
            ok = ok && q.exec(sql);
        QSqlQuery set(db);
        if (ok) {
            // The WHERE on the old version makes the update a check as well. If the version moved
            // meanwhile, no row changes, numRowsAffected is not 1, and the step fails. For
            // example, at = 1 sets version 2 only where it is still 1.
            set.prepare(QStringLiteral("UPDATE schema_version SET version = ? WHERE version = ?"));
            set.addBindValue(version);
            set.addBindValue(at);
            ok = set.exec() && set.numRowsAffected() == 1;
        }
        if (!ok) {
            // The error comes from whichever query failed. A row-count mismatch with no SQL error
            // becomes Conflict, so the caller may try again.
            DbError error = q.lastError().isValid() ? failed(q, kind) : failed(set, kind);
            if (error.ok())
                error = {Fault::Conflict, QStringLiteral("另一个程序正在升级数据库")};
            rollback(db, kind);
            return error;
        }
        // Both queries are finished before COMMIT, as after creating the version table.
        q.finish();
        set.finish();
        if (const DbError committed = commit(db, kind); !committed.ok())
            return committed;
    }
}

DbError Database::failed(const QSqlQuery &query, StoreKind kind)
{
    return errorOf(query.lastError(), kind);
}

DbError Database::errorOf(const QSqlError &error, StoreKind kind)
{
    if (!error.isValid())
        return {};
    const QString text = error.text().trimmed();
    const QString code = error.nativeErrorCode();
    if (kind == StoreKind::Sqlite) {
        // SQLite's primary result code is the low byte of the extended one.
        bool numeric = false;
        // An extended result code carries the primary code in its low byte: a native code of 261
        // gives 261 & 0xff = 5, hence Busy. A code that is not a number skips the switch.
        const int primary = code.toInt(&numeric) & 0xff;
        if (numeric) {
            switch (primary) {
            case 5: // SQLITE_BUSY
            case 6: // SQLITE_LOCKED
                return {Fault::Busy, text};
            case 8: // SQLITE_READONLY
                return {Fault::ReadOnly, text};
            case 13: // SQLITE_FULL
                return {Fault::Full, text};
            case 11: // SQLITE_CORRUPT
            case 26: // SQLITE_NOTADB
                return {Fault::Damaged, text};
            case 14: // SQLITE_CANTOPEN
                return {Fault::Unreachable, text};
            case 19: // SQLITE_CONSTRAINT
                return {Fault::Conflict, text};
            default:
                break;
            }
        }
        // Codes not listed above fall back on Qt's error type.
        if (error.type() == QSqlError::ConnectionError)
            return {Fault::Unreachable, text};
        return {Fault::Other, text};
    }
    // PostgreSQL's SQLSTATE.
    if (code == QLatin1String("23505") || code == QLatin1String("40001") ||
        code == QLatin1String("40P01") || code == QLatin1String("42P07"))
        return {Fault::Conflict, text};
    if (code == QLatin1String("53100"))
        return {Fault::Full, text};
    if (code == QLatin1String("25006"))
        return {Fault::ReadOnly, text};
    // Whole SQLSTATE classes are matched here by prefix. Every code starting with 08 or 57P counts
    // as Unreachable, and so does any error Qt types as a connection error.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")) ||
        error.type() == QSqlError::ConnectionError)
        return {Fault::Unreachable, text};
    return {Fault::Other, text};
}

QString Database::setAside()
{
    // Only SQLite stores can be set aside; for PostgreSQL the name returned is empty.
    if (m_config.kind != StoreKind::Sqlite)
        return {};
    // The connection is closed first, so the file is not held open while it is renamed.
    close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_config.sqlitePath + QStringLiteral(".damaged-") + stamp;
    // A name already taken gets a counter appended, -2, then -3 and so on, until a free one is
    // found.
    for (int n = 2; QFile::exists(aside); ++n)
        aside =
            m_config.sqlitePath + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    // If the main file cannot be moved, nothing else is moved, and the empty name reports the
    // failure.
    if (!QFile::rename(m_config.sqlitePath, aside))
        return {};
    // Journal files follow under the new name plus their own suffix. Their renames are not
    // checked, and the name returned is the main file's.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString journal = m_config.sqlitePath + QLatin1String(suffix);
        if (QFile::exists(journal))
            QFile::rename(journal, aside + QLatin1String(suffix));
    }
    return aside;
}

} // namespace olt::store

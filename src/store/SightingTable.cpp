/*
 * Writes sightings and optical readings to the store, reads readings and serial histories back,
 * and purges old rows, for SQLite and for a server alike. Each write runs inside inTransaction:
 * begin, then the work, then a rollback on the first error or a commit. insertRows builds and
 * binds the INSERT statements. Sightings go twice: every one to the sightings history with its
 * detail, and one per OLT and serial to latest_sightings as an upsert. Times are stored as whole
 * seconds since the epoch and read back as UTC, and null strings are stored as empty text.
 */
#include "store/SightingTable.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace olt::store {

namespace {

// Rows per INSERT: few round trips to a server, well under SQLite's limit of bound values.
constexpr qsizetype kRowsPerStatement = 200;

// Binding empty text instead of SQL NULL lets the `col = ?` lookups below match an empty value,
// since NULL never compares equal in SQL.
QVariant text(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// A missing value is bound as a typed null double, so the column gets SQL NULL.
QVariant real(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// Turns a NULL column back into nullopt, so a missing power reads back as it was written.
std::optional<double> realAt(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Inserts the rows, `columns` values each: to a server in statements of
// many rows (few round trips); to SQLite one prepared row at a time, which
// it runs fastest.
template<typename Row, typename Bind>
DbError insertRows(QSqlDatabase db, StoreKind kind, const QString &head, const QString &tail,
                   int columns, const QList<Row> &rows, Bind bind)
{
    // One parenthesised group of `columns` placeholders: 3 gives "(?, ?, ?)".
    const QString marks = u'(' + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
    // One statement is prepared once and run again for each row; `at` starts at 0 for every row
    // because each run binds a single group.
    if (kind == StoreKind::Sqlite) {
        QSqlQuery q(db);
        if (!q.prepare(head + marks + tail))
            return Database::failed(q, kind);
        for (const Row &row : rows) {
            int at = 0;
            bind(q, at, row);
            if (!q.exec())
                return Database::failed(q, kind);
        }
        return {};
    }
    // Chunks of at most 200 rows: 450 rows run as 200, 200 and 50. `at` runs on across every group
    // of one statement.
    for (qsizetype start = 0; start < rows.size(); start += kRowsPerStatement) {
        const qsizetype n = std::min(kRowsPerStatement, rows.size() - start);
        QSqlQuery q(db);
        // n = 2 with two columns gives head + "(?, ?), (?, ?)" + tail.
        q.prepare(head + QStringList(n, marks).join(QStringLiteral(", ")) + tail);
        int at = 0;
        for (qsizetype i = start; i < start + n; ++i)
            bind(q, at, rows.at(i));
        if (!q.exec())
            return Database::failed(q, kind);
    }
    return {};
}

// Expects the nine kSightingColumns in order and then a detail column at index 9.
Sighting sightingAt(const QSqlQuery &q)
{
    Sighting s;
    s.seenAt = QDateTime::fromSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC);
    s.olt = q.value(1).toString();
    // The stored int is cast unchecked; kindText gives an empty label for an unknown value.
    s.kind = Sighting::Kind(q.value(2).toInt());
    s.fsp = q.value(3).toString();
    s.ontId = q.value(4).toString();
    s.serial = q.value(5).toString();
    s.description = q.value(6).toString();
    s.runState = q.value(7).toString();
    s.configState = q.value(8).toString();
    s.detail = q.value(9).toString();
    return s;
}

// Shared by both tables; detail is added only where the history needs it.
const QString kSightingColumns =
    QStringLiteral("seen_at, olt, kind, fsp, ont_id, serial, description, run_state, config_state");

// When begin fails the work never runs. The rollback's own result is ignored, so the work's error
// is returned; on success the commit's result is returned.
DbError inTransaction(QSqlDatabase db, StoreKind kind, const std::function<DbError()> &work)
{
    if (const DbError began = Database::begin(db, kind); !began.ok())
        return began;
    const DbError error = work();
    if (!error.ok()) {
        Database::rollback(db, kind);
        return error;
    }
    return Database::commit(db, kind);
}

} // namespace

DbError appendSightings(QSqlDatabase db, StoreKind kind, const QList<Sighting> &sightings)
{
    // An empty batch opens no transaction.
    if (sightings.isEmpty())
        return {};
    // The latest of each ONT with a serial, once each: a statement may not
    // bring one row up to date twice.
    QList<Sighting> latest;
    QSet<QString> seen;
    // Walking from the end keeps the last entry of each OLT and serial in list order: [A at 1, A
    // at 2] keeps A at 2. The newline separator keeps "a"+"bc" apart from "ab"+"c".
    for (auto it = sightings.crbegin(); it != sightings.crend(); ++it) {
        const QString key = it->olt + u'\n' + it->serial;
        // Sightings with no serial are left out here but still reach the history.
        if (!it->serial.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            latest.append(*it);
        }
    }
    // Both tables take kSightingColumns in that order; the history adds the detail.
    const auto bindColumns = [](QSqlQuery &q, int &at, const Sighting &s) {
        q.bindValue(at++, s.seenAt.toSecsSinceEpoch());
        for (const QVariant &v :
             {text(s.olt), QVariant(int(s.kind)), text(s.fsp), text(s.ontId), text(s.serial),
              text(s.description), text(s.runState), text(s.configState)})
            q.bindValue(at++, v);
    };
    return inTransaction(db, kind, [&]() -> DbError {
        // Every sighting goes to the history, including those with no serial.
        DbError error = insertRows(db, kind,
                                   QStringLiteral("INSERT INTO sightings (") + kSightingColumns +
                                       QStringLiteral(", detail) VALUES "),
                                   QString(), 10, sightings,
                                   [&bindColumns](QSqlQuery &q, int &at, const Sighting &s) {
                                       bindColumns(q, at, s);
                                       q.bindValue(at++, text(s.detail));
                                   });
        if (!error.ok())
            return error;
        // ON CONFLICT (olt, serial) needs a unique key on those columns. A conflicting row gets
        // the new time, kind, place and states; its olt and serial stay as they were.
        return insertRows(
            db, kind,
            QStringLiteral("INSERT INTO latest_sightings (") + kSightingColumns +
                QStringLiteral(") VALUES "),
            QStringLiteral(" ON CONFLICT (olt, serial) DO UPDATE SET seen_at = excluded.seen_at, "
                           "kind = excluded.kind, fsp = excluded.fsp, ont_id = excluded.ont_id, "
                           "description = excluded.description, run_state = excluded.run_state, "
                           "config_state = excluded.config_state"),
            9, latest, bindColumns);
    });
}

DbError appendReadings(QSqlDatabase db, StoreKind kind, const QList<OpticalReading> &readings)
{
    if (readings.isEmpty())
        return {};
    // Both the history and the latest table are skipped; readings have a single table.
    return inTransaction(db, kind, [&] {
        return insertRows(db, kind,
                          QStringLiteral("INSERT INTO optical_readings (at, olt, fsp, ont_id, "
                                         "ont_rx, ont_tx, olt_rx) VALUES "),
                          QString(), 7, readings,
                          [](QSqlQuery &q, int &at, const OpticalReading &r) {
                              q.bindValue(at++, r.at.toSecsSinceEpoch());
                              q.bindValue(at++, text(r.olt));
                              q.bindValue(at++, text(r.fsp));
                              q.bindValue(at++, text(r.ontId));
                              q.bindValue(at++, real(r.ontRx));
                              q.bindValue(at++, real(r.ontTx));
                              q.bindValue(at++, real(r.oltRx));
                          });
    });
}

// The olt, fsp and ontId of each result come from the arguments. `since` is inclusive at second
// precision. Failure gives an empty list with `error` set; success clears `error`.
QList<OpticalReading> readReadings(QSqlDatabase db, StoreKind kind, const QString &olt,
                                   const QString &fsp, const QString &ontId, const QDateTime &since,
                                   DbError *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT at, ont_rx, ont_tx, olt_rx FROM optical_readings WHERE olt = ? "
                       "AND fsp = ? AND ont_id = ? AND at >= ? ORDER BY at"));
    q.addBindValue(text(olt));
    q.addBindValue(text(fsp));
    q.addBindValue(text(ontId));
    q.addBindValue(since.toSecsSinceEpoch());
    QList<OpticalReading> out;
    if (!q.exec()) {
        if (error)
            *error = Database::failed(q, kind);
        return out;
    }
    while (q.next())
        out.append({QDateTime::fromSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC), olt, fsp,
                    ontId, realAt(q, 1), realAt(q, 2), realAt(q, 3)});
    if (error)
        *error = {};
    return out;
}

// Runs two queries: the latest rows, unlimited, and then the history, capped at `limit`.
SerialHistory findSerial(QSqlDatabase db, StoreKind kind, const QString &serial, int limit,
                         DbError *error)
{
    SerialHistory found;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + kSightingColumns +
              QStringLiteral(", '' FROM latest_sightings WHERE serial = ? ORDER BY seen_at DESC"));
    q.addBindValue(text(serial));
    if (!q.exec()) {
        if (error)
            *error = Database::failed(q, kind);
        return found;
    }
    while (q.next())
        found.latest.append(sightingAt(q));
    // Releases the first result before `q` is prepared again.
    q.finish();
    q.prepare(
        QStringLiteral("SELECT ") + kSightingColumns +
        QStringLiteral(", detail FROM sightings WHERE serial = ? ORDER BY seen_at DESC LIMIT ") +
        QString::number(std::max(1, limit)));
    q.addBindValue(text(serial));
    if (!q.exec()) {
        if (error)
            *error = Database::failed(q, kind);
        // The latest rows already read are returned along with the error.
        return found;
    }
    while (q.next())
        found.history.append(sightingAt(q));
    if (error)
        *error = {};
    return found;
}

// Both deletes share one transaction, so a failure in the second undoes the first.
// latest_sightings is never touched here.
DbError purgeOlderThan(QSqlDatabase db, StoreKind kind, const QDateTime &now, int sightingDays,
                       int readingDays)
{
    return inTransaction(db, kind, [&]() -> DbError {
        QSqlQuery q(db);
        // The cutoff is `now` minus the days: with 30 days, rows before that moment go; 0 or less
        // skips the table.
        if (sightingDays > 0) {
            q.prepare(QStringLiteral("DELETE FROM sightings WHERE seen_at < ?"));
            q.addBindValue(now.addDays(-sightingDays).toSecsSinceEpoch());
            if (!q.exec())
                return Database::failed(q, kind);
        }
        if (readingDays > 0) {
            q.prepare(QStringLiteral("DELETE FROM optical_readings WHERE at < ?"));
            q.addBindValue(now.addDays(-readingDays).toSecsSinceEpoch());
            if (!q.exec())
                return Database::failed(q, kind);
        }
        return {};
    });
}

} // namespace olt::store

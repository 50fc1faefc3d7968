/*
 * Writes, searches and checks the operation records, a table in which each row carries the hash of
 * the row before it. appendRecords numbers and chains new records inside one write transaction.
 * readRecords builds a parameterised query from a RecordFilter and returns the matches oldest
 * first. verifyChain walks the whole table in order to find the first gap, broken link or altered
 * row. kColumns fixes the column order that recordAt reads by position and appendRecords binds by
 * position.
 */
#include "store/RecordTable.h"

#include "verdicts/Outcome.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace olt::store {

namespace {

// Any change here must keep recordAt's indexes and the fourteen values bound in appendRecords in
// the same order.
const QString kColumns = QStringLiteral(
    "seq, sent_at, olt, olt_address, os_user, caption, target, script, unattended, verdict, "
    "verdict_text, detail, prev_hash, hash");

StoredRecord recordAt(const QSqlQuery &q)
{
    StoredRecord r;
    r.seq = q.value(0).toLongLong();
    r.sentAt = StoredRecord::timeFromText(q.value(1).toString());
    r.olt = q.value(2).toString();
    r.oltAddress = q.value(3).toString();
    r.osUser = q.value(4).toString();
    r.caption = q.value(5).toString();
    r.target = q.value(6).toString();
    r.script = q.value(7).toString();
    r.unattended = q.value(8).toInt() != 0;
    r.verdict = q.value(9).toString();
    r.verdictText = q.value(10).toString();
    r.detail = q.value(11).toString();
    r.prevHash = q.value(12).toString();
    r.hash = q.value(13).toString();
    return r;
}

// The text is lowercased to compare against LOWER() in the query. Backslash, % and _ are escaped
// with a backslash so they match themselves under ESCAPE, and the result is wrapped for a
// substring match: a_b becomes %a\_b%.
QString likePattern(const QString &text)
{
    QString escaped = text.toLower();
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

} // namespace

// Turns a filter word into the stored verdict keys it covers. Three group words stand for several
// keys, a word that outcomeFromKey accepts stands for itself, and anything else gives an empty
// list.
QStringList verdictKeysFor(const QString &word)
{
    if (word == QLatin1String("accepted"))
        return {QStringLiteral("accepted")};
    if (word == QLatin1String("refused"))
        return {QStringLiteral("refused"), QStringLiteral("unknown-command")};
    if (word == QLatin1String("unknown"))
        return {QStringLiteral("no-answer"), QStringLiteral("link-lost"), QStringLiteral("pending"),
                QStringLiteral("unanswered")};
    if (verdicts::outcomeFromKey(word))
        return {word};
    return {};
}

DbError appendRecords(QSqlDatabase db, StoreKind kind, QList<StoredRecord> &records)
{
    // An empty batch succeeds without opening a transaction.
    if (records.isEmpty())
        return {};
    if (const DbError began = Database::begin(db, kind); !began.ok())
        return began;
    // The caller's records get their seq and hashes below. On any failure they are restored from
    // this copy, so a failed append leaves them as they were.
    const QList<StoredRecord> before = records;
    const auto fail = [&](const DbError &error) {
        Database::rollback(db, kind);
        records = before;
        return error;
    };
    QSqlQuery last(db);
    // The last seq and hash are read inside the write transaction. On SQLite that transaction
    // already holds the write lock, so no other writer can take the same numbers in between.
    if (!last.exec(
            QStringLiteral("SELECT seq, hash FROM operation_records ORDER BY seq DESC LIMIT 1")))
        return fail(Database::failed(last, kind));
    // An empty table starts the chain at seq 1 with an empty previous hash, which is what
    // verifyChain expects of the first row.
    qint64 seq = 0;
    QString prev;
    if (last.next()) {
        seq = last.value(0).toLongLong();
        prev = last.value(1).toString();
    }
    last.finish();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO operation_records (") + kColumns +
                   QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (StoredRecord &r : records) {
        // Example: after a last row 7 with hash H7, a batch of two gets row 8 linked to H7 and row
        // 9 linked to the hash of row 8.
        r.seq = ++seq;
        r.prevHash = prev;
        r.hash = r.computeHash();
        prev = r.hash;
        const QVariantList values = {r.seq,
                                     StoredRecord::timeText(r.sentAt),
                                     r.olt,
                                     r.oltAddress,
                                     r.osUser,
                                     r.caption,
                                     r.target,
                                     r.script,
                                     r.unattended ? 1 : 0,
                                     r.verdict,
                                     r.verdictText,
                                     r.detail,
                                     r.prevHash,
                                     r.hash};
        for (int i = 0; i < values.size(); ++i) {
            // A null string would go in as NULL; every column holds text.
            const QVariant &v = values.at(i);
            const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
            insert.bindValue(i, nullText ? QVariant(QStringLiteral("")) : v);
        }
        if (!insert.exec())
            return fail(Database::failed(insert, kind));
    }
    // A failed commit also rolls back and restores the records.
    if (const DbError committed = Database::commit(db, kind); !committed.ok())
        return fail(committed);
    return {};
}

QList<StoredRecord> readRecords(QSqlDatabase db, StoreKind kind, const RecordFilter &filter,
                                DbError *error)
{
    QStringList where;
    QVariantList values;
    // Each condition adds its ? marks and its values in the same order, so the positional binds
    // below line up.
    if (filter.since.isValid()) {
        where << QStringLiteral("sent_at >= ?");
        values << StoredRecord::timeText(filter.since);
    }
    if (filter.until.isValid()) {
        where << QStringLiteral("sent_at < ?");
        values << StoredRecord::timeText(filter.until);
    }
    // An empty verdict list adds no condition, so every verdict matches.
    if (!filter.verdicts.isEmpty()) {
        QStringList marks;
        for (const QString &v : filter.verdicts) {
            marks << QStringLiteral("?");
            values << v;
        }
        where << QStringLiteral("verdict IN (") + marks.join(QStringLiteral(", ")) + u')';
    }
    if (!filter.olt.isEmpty()) {
        where << QStringLiteral("olt = ?");
        values << filter.olt;
    }
    // The same pattern is bound once per column, and a row matches when any of the four columns
    // contains the text.
    if (!filter.text.isEmpty()) {
        QStringList any;
        for (const char *column : {"caption", "target", "script", "verdict_text"}) {
            any << QStringLiteral("LOWER(%1) LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
            values << likePattern(filter.text);
        }
        where << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM operation_records");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Newest first, so that LIMIT keeps the latest rows; prepend below puts them back in
    // oldest-first order. A limit of 0 or less means no limit.
    sql += QStringLiteral(" ORDER BY seq DESC");
    if (filter.limit > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(filter.limit);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    QList<StoredRecord> rows;
    // On failure the list is empty and *error says why; on success *error is cleared.
    if (!q.exec()) {
        if (error)
            *error = Database::failed(q, kind);
        return rows;
    }
    while (q.next())
        rows.prepend(recordAt(q));
    if (error)
        *error = {};
    return rows;
}

ChainCheck verifyChain(QSqlDatabase db, StoreKind kind, DbError *error)
{
    ChainCheck check;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ") + kColumns +
                QStringLiteral(" FROM operation_records ORDER BY seq"))) {
        // A failed read also marks the chain as not intact, with the driver's text as the reason.
        if (error)
            *error = Database::failed(q, kind);
        check.intact = false;
        check.why = q.lastError().text();
        return check;
    }
    // Rows must run 1, 2, 3 with no gap, the first naming an empty previous hash and each later
    // one the hash before it, and each stored hash must match the row's content. With rows 1, 2
    // and 4, checking stops at 4 because 3 is expected, so the message names 4 and 2.
    qint64 expected = 1;
    QString prev;
    while (q.next()) {
        const StoredRecord r = recordAt(q);
        ++check.rows;
        QString why;
        if (r.seq != expected)
            why = QStringLiteral("第 %1 条之前缺少记录（上一条是第 %2 条）")
                      .arg(r.seq)
                      .arg(expected - 1);
        else if (r.prevHash != prev)
            why = QStringLiteral("第 %1 条与上一条接不上").arg(r.seq);
        else if (r.computeHash() != r.hash)
            why = QStringLiteral("第 %1 条的内容被改动过").arg(r.seq);
        // Checking stops at the first broken row, and rows counts up to and including it.
        if (!why.isEmpty()) {
            check.intact = false;
            check.firstBroken = r.seq;
            check.why = why;
            break;
        }
        prev = r.hash;
        expected = r.seq + 1;
    }
    if (error)
        *error = {};
    return check;
}

} // namespace olt::store

#pragma once

#include "store/Database.h"
#include "store/StoredRecord.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

namespace olt::store {

// Which records to read; an empty field does not filter.
struct RecordFilter
{
    QDateTime since;      // inclusive
    QDateTime until;      // exclusive
    QStringList verdicts; // outcome keys
    QString olt;
    QString text;  // in the caption, target, script or verdict, any case
    int limit = 0; // the newest `limit`; 0 for all
};

// The outcome keys an operator's word stands for: "accepted", "refused" (the
// OLT said no: refused or an unknown command), "unknown" (the OLT's answer is
// not known: no answer, link lost, pending, a question left open); any
// single outcome key stands for itself. Empty for a word that is none of these.
QStringList verdictKeysFor(const QString &word);

// Appends the records, in order, as one transaction: each gets the next seq
// and the hash of the row before. On failure nothing is written and the
// records are as they were.
DbError appendRecords(QSqlDatabase db, StoreKind kind, QList<StoredRecord> &records);

// Oldest first.
QList<StoredRecord> readRecords(QSqlDatabase db, StoreKind kind, const RecordFilter &filter,
                                DbError *error = nullptr);

struct ChainCheck
{
    bool intact = true;
    qint64 rows = 0;
    qint64 firstBroken = 0; // seq of the first row that does not fit
    QString why;
};

// Walks the whole chain in seq order: every row's hash must be its own and
// its prev_hash the hash of the row before, and no seq may be missing.
ChainCheck verifyChain(QSqlDatabase db, StoreKind kind, DbError *error = nullptr);

} // namespace olt::store

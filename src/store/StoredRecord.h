#pragma once

#include <QDateTime>
#include <QString>

namespace olt::verdicts {
struct OperationRecord;
}

namespace olt::store {

// One operation record as the store keeps it: who sent what to which OLT,
// and what the OLT made of it, chained to the row before by its hash.
struct StoredRecord
{
    qint64 seq = 0; // the row's place in the chain, from 1
    QDateTime sentAt;
    QString olt;        // the OLT's 标识
    QString oltAddress; // address:port
    QString osUser;
    QString caption;
    QString target;
    QString script;
    bool unattended = false;
    QString verdict;     // outcomeKey
    QString verdictText; // as the list shows it
    QString detail;      // JSON: the reason, the results, the verdict and reply of each line
    QString prevHash;
    QString hash;

    static StoredRecord fromOperation(const verdicts::OperationRecord &record, const QString &olt,
                                      const QString &oltAddress, const QString &osUser);
    // The record as the list and its detail show it.
    verdicts::OperationRecord toOperation() const;

    // SHA-256 over prevHash and every other field but seq's own hash.
    QString computeHash() const;
    // UTC with milliseconds: sorts as text the way it sorts in time.
    static QString timeText(const QDateTime &time);
    static QDateTime timeFromText(const QString &text);
    // The account the program runs under.
    static QString currentOsUser();

    // One JSON object per line, for the file of records waiting for the store.
    QByteArray toJsonLine() const;
    static bool fromJsonLine(const QByteArray &line, StoredRecord &record);
};

} // namespace olt::store

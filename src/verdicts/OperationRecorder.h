#pragma once

#include "verdicts/OperationRecord.h"
#include "verdicts/ScriptShape.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace olt::base {
class EventHold;
class IClock;
} // namespace olt::base

namespace olt::verdicts {

// Keeps a record of every write handed to the channel and follows the
// cleaned reply text to give it a verdict. It only reads: the text goes on
// to the dispatcher unchanged, and nothing is sent from here.
class OperationRecorder : public QObject
{
    Q_OBJECT
public:
    explicit OperationRecorder(const base::IClock &clock, QObject *parent = nullptr);
    ~OperationRecorder() override;

    // While the hold keeps the link's chunks back, a reply may be waiting
    // in it: the answer clock stands still, and nothing times out.
    void followHold(const base::EventHold &hold);

    // Opens a record for a write script about to be sent; its id.
    int open(const QString &script, const ScriptShape &shape, bool unattended);
    // The script could not be written: the link is down. Nothing went.
    void notSent(int id);
    // A script did not go (the operator cancelled its preview, the link was
    // down, it could not be sent as shown): no later log line is the caption
    // of a record opened before it.
    void cancelled();
    // Every line handed to the operation log: the caption of the record
    // just opened.
    void logLine(const QString &text);
    // The cleaned text of the OLT's reply, as the dispatcher reads it.
    void replyText(const QString &text);
    // What a follow-up of the newest operation left undone: said with its verdict.
    void remark(const QString &text);
    // The link went down: whatever is open has lost it.
    void linkLost();
    // Records still open after `seconds` since they were sent, not counting
    // the time the hold kept the reply back, get "no answer".
    void expire(int seconds);

    const QList<OperationRecord> &records() const { return m_records; }
    // The record's row in records(), or -1.
    int rowOf(int id) const;
    bool hasOpen() const { return !m_open.isEmpty(); }
    void clear();

    static constexpr int kMaxRecords = 5000;

Q_SIGNALS:
    void recordAdded(int row);
    void recordChanged(int row);
    // A record reached its verdict.
    void recordFinished(int row);

private:
    struct Open;
    void update(Open &open, bool finished);
    // Milliseconds the hold has kept events back since the recorder began.
    qint64 heldMs(const QDateTime &now) const;

    const base::IClock &m_clock;
    const base::EventHold *m_hold = nullptr;
    qint64 m_heldMs = 0;   // closed holds
    QDateTime m_heldSince; // the open hold's start
    QList<OperationRecord> m_records;
    QList<std::shared_ptr<Open>> m_open; // in the order sent
    int m_nextId = 1;
    int m_awaitingCaption = 0; // record whose log line may still come
};

} // namespace olt::verdicts

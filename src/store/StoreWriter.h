#pragma once

#include "store/Database.h"
#include "store/StoredRecord.h"

#include <QList>
#include <QObject>

class QTimer;

namespace olt::store {

// Writes records on a thread of its own. What the store cannot take waits
// in memory and is tried again every retry interval; the operator hears of
// an outage once, and again when it ends. What is still waiting when the
// program closes goes to the pending file and is written at the next start.
class StoreWriter : public QObject
{
    Q_OBJECT
public:
    StoreWriter(StoreConfig config, int retryMs);
    ~StoreWriter() override;

    // On the writer's thread.
    void start();
    void add(const StoredRecord &record);
    void stop();
    void setRetryInterval(int ms);

Q_SIGNALS:
    // The store stopped taking records: said once until it takes them again.
    void faultRaised(const QString &text, const QString &status);
    void recovered(const QString &text);
    // A damaged file was set aside and a new one started.
    void notice(const QString &text);
    void written(int count, qint64 lastSeq);

private:
    void schedule();
    void writeNow();
    void savePending();

    Database m_db;
    QList<StoredRecord> m_queue;
    QTimer *m_retry = nullptr;
    int m_retryMs;
    bool m_scheduled = false;
    bool m_faulty = false;
    int m_writtenSinceFault = 0;
    bool m_pendingFileRead = false;
};

} // namespace olt::store

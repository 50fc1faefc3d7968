#pragma once

#include "store/Database.h"
#include "store/Sighting.h"
#include "store/StoredRecord.h"

#include "replies/OntRowTable.h"

#include <QDateTime>
#include <QHash>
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
    // Listings and readings, turned into rows here, off the window's thread.
    void addOntList(const replies::OntRowTable &rows, const QString &olt, const QDateTime &at);
    void addAutoFound(const QList<replies::AutoFoundRow> &rows, const QString &olt,
                      const QDateTime &at);
    void addVersions(const QList<replies::OntVersionRow> &rows, const QString &olt,
                     const QDateTime &at);
    void addReadings(const QList<replies::OpticalRow> &rows, const QString &olt,
                     const QDateTime &at);
    void stop();
    void setRetryInterval(int ms);

Q_SIGNALS:
    // The store stopped taking records: said once until it takes them again.
    void faultRaised(const QString &text, const QString &status);
    void recovered(const QString &text);
    // A damaged file was set aside and a new one started.
    void notice(const QString &text);
    void written(int count, qint64 lastSeq);
    // Sightings and readings written.
    void sightingsWritten(int sightings, int readings);

private:
    void schedule();
    void writeNow();
    void savePending();
    void noteTime(const QDateTime &at);
    DbError writeQueues();

    Database m_db;
    QList<StoredRecord> m_queue;
    QList<Sighting> m_sightings;
    QList<OpticalReading> m_readings;
    // The serials of the last ONT list of each OLT, for the version list's rows.
    QHash<QString, replies::OntRowTable> m_lastOntList;
    QDateTime m_lastPurge;
    QDateTime m_clock; // the newest time handed over
    // Written since the last report.
    struct Done
    {
        int records = 0;
        qint64 lastSeq = 0;
        int sightings = 0;
        int readings = 0;
    } m_done;
    QTimer *m_retry = nullptr;
    int m_retryMs;
    bool m_scheduled = false;
    bool m_faulty = false;
    int m_writtenSinceFault = 0;
    bool m_pendingFileRead = false;
};

} // namespace olt::store

#pragma once

#include "store/RecordTable.h"
#include "store/SightingTable.h"
#include "store/StoreConfig.h"
#include "store/StoredRecord.h"

#include <QObject>

#include "replies/OntRowTable.h"

#include <memory>

class QThread;

namespace olt::store {

class StoreWriter;

// The store as the program's main thread sees it: records handed over are
// written on the writer's thread, so the window never waits on the disk or
// the network; reads go through a connection of this thread's own.
class Store : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 10000;

    explicit Store(StoreConfig config, QObject *parent = nullptr);
    // Tries once more to write what waits; what still cannot be written goes
    // to the pending file.
    ~Store() override;

    bool enabled() const { return m_config.kind != StoreKind::None; }
    const StoreConfig &config() const { return m_config; }

    void add(const StoredRecord &record);
    // What the listings told, as sightings, and the optical readings; the
    // rows are made on the writer's thread.
    void addOntList(const replies::OntRowTable &rows, const QString &olt, const QDateTime &at);
    void addAutoFound(const QList<replies::AutoFoundRow> &rows, const QString &olt,
                      const QDateTime &at);
    void addVersions(const QList<replies::OntVersionRow> &rows, const QString &olt,
                     const QDateTime &at);
    void addReadings(const QList<replies::OpticalRow> &rows, const QString &olt,
                     const QDateTime &at);
    void setRetryInterval(int ms);

    // Oldest first; empty with `error` set when the store cannot be read.
    QList<StoredRecord> read(const RecordFilter &filter, QString *error = nullptr);
    // One ONT's readings since `since`, oldest first.
    QList<OpticalReading> readings(const QString &olt, const QString &fsp, const QString &ontId,
                                   const QDateTime &since, QString *error = nullptr);

Q_SIGNALS:
    void faultRaised(const QString &text, const QString &status);
    void recovered(const QString &text);
    void notice(const QString &text);
    void written(int count, qint64 lastSeq);
    void sightingsWritten(int sightings, int readings);

private:
    bool openReader(QString *error);
    // Runs a read on this thread's connection; a failed one is opened afresh next time.
    template<typename Rows, typename Read> Rows readWith(QString *error, Read read)
    {
        if (!openReader(error))
            return {};
        DbError failed;
        Rows rows = read(m_reader->db(), &failed);
        if (!failed.ok()) {
            if (error)
                *error = failed.text;
            m_reader.reset();
        }
        return rows;
    }

    StoreConfig m_config;
    QThread *m_thread = nullptr;
    StoreWriter *m_writer = nullptr;
    std::unique_ptr<Database> m_reader;
};

} // namespace olt::store

#pragma once

#include "store/RecordTable.h"
#include "store/StoreConfig.h"
#include "store/StoredRecord.h"

#include <QObject>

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
    void setRetryInterval(int ms);

    // Oldest first; empty with `error` set when the store cannot be read.
    QList<StoredRecord> read(const RecordFilter &filter, QString *error = nullptr);
    // The distinct OLTs the records name, for the list's filter.
    QStringList olts(QString *error = nullptr);

Q_SIGNALS:
    void faultRaised(const QString &text, const QString &status);
    void recovered(const QString &text);
    void notice(const QString &text);
    void written(int count, qint64 lastSeq);

private:
    bool openReader(QString *error);

    StoreConfig m_config;
    QThread *m_thread = nullptr;
    StoreWriter *m_writer = nullptr;
    std::unique_ptr<Database> m_reader;
};

} // namespace olt::store

/*
 * Collects operation records, sightings and optical readings in three in-memory queues and writes
 * them to the database in one deferred pass. Each add call advances the session clock and calls
 * schedule, which posts a single zero-delay call to writeNow. writeNow opens the database when
 * needed and retries conflicts and damaged files a few times. On failure it closes the database,
 * reports the outage once and arms a single-shot retry timer. start creates that timer and merges
 * in records left in the pending file; stop makes a last attempt and saves the records still
 * queued back to that file.
 */
#include "store/StoreWriter.h"

#include "store/RecordTable.h"
#include "store/SightingTable.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace olt::store {

namespace {

// Gives each writer its own connection name, "olt-store-" plus the role plus the object's address
// in hex, so two writers never share one.
QString connectionName(const void *owner, const char *role)
{
    return QStringLiteral("olt-store-%1-%2").arg(QLatin1String(role)).arg(quintptr(owner), 0, 16);
}

} // namespace

StoreWriter::StoreWriter(StoreConfig config, int retryMs)
    : m_db(std::move(config), connectionName(this, "writer"))
    , m_retryMs(retryMs)
{
}

StoreWriter::~StoreWriter() = default;

// Before start there is no timer yet, so the value is only kept for start to use.
void StoreWriter::setRetryInterval(int ms)
{
    m_retryMs = ms;
    if (m_retry)
        m_retry->setInterval(ms);
}

void StoreWriter::start()
{
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    m_retry->setInterval(m_retryMs);
    connect(m_retry, &QTimer::timeout, this, &StoreWriter::writeNow);
    // A missing or unreadable pending file is simply skipped; it is removed only after a later
    // write succeeds.
    QFile pending(m_db.config().pendingPath);
    if (pending.open(QIODevice::ReadOnly)) {
        m_pendingFileRead = true;
        QList<StoredRecord> earlier;
        while (!pending.atEnd()) {
            StoredRecord record;
            // Lines that are not valid JSON, or that have no usable sentAt, are dropped one by one
            // without stopping the rest.
            if (StoredRecord::fromJsonLine(pending.readLine(), record))
                earlier.append(record);
        }
        // Records from the previous run go ahead of anything already queued, so they are written
        // first.
        m_queue = earlier + m_queue;
    }
    schedule();
}

// Only moves forward: an invalid time or one older than the newest seen leaves the clock as it is.
void StoreWriter::noteTime(const QDateTime &at)
{
    if (at.isValid() && (!m_clock.isValid() || at > m_clock))
        m_clock = at;
}

void StoreWriter::add(const StoredRecord &record)
{
    noteTime(record.sentAt);
    m_queue.append(record);
    schedule();
}

void StoreWriter::addOntList(const replies::OntRowTable &rows, const QString &olt,
                             const QDateTime &at)
{
    // Kept so a later version list for the same OLT can look up serials by port and ONT id.
    m_lastOntList.insert(olt, rows);
    noteTime(at);
    m_sightings += Sighting::fromOntList(rows, olt, at);
    schedule();
}

void StoreWriter::addAutoFound(const QList<replies::AutoFoundRow> &rows, const QString &olt,
                               const QDateTime &at)
{
    noteTime(at);
    m_sightings += Sighting::fromAutoFound(rows, olt, at);
    schedule();
}

void StoreWriter::addVersions(const QList<replies::OntVersionRow> &rows, const QString &olt,
                              const QDateTime &at)
{
    noteTime(at);
    QHash<QString, QString> serials;
    // With no ONT list seen yet for this OLT, the list is empty and every serial looked up comes
    // back empty.
    const replies::OntRowTable list = m_lastOntList.value(olt);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const replies::OntRow row = list.at(i);
        // The key joins port and ONT id with a space, for example "0/1/2" and "5" give "0/1/2 5".
        serials.insert(row.fsp + u' ' + row.ontId, row.serial);
    }
    m_sightings +=
        Sighting::fromVersions(rows, olt, at, [&serials](const QString &fsp, const QString &ontId) {
            return serials.value(fsp + u' ' + ontId);
        });
    schedule();
}

void StoreWriter::addReadings(const QList<replies::OpticalRow> &rows, const QString &olt,
                              const QDateTime &at)
{
    noteTime(at);
    m_readings += OpticalReading::fromRows(rows, olt, at);
    schedule();
}

void StoreWriter::schedule()
{
    // What comes together is written together; an outage waits for its retry.
    const bool nothing = m_queue.isEmpty() && m_sightings.isEmpty() && m_readings.isEmpty();
    // Skips when a write is already posted, when nothing waits, or while the retry timer runs, so
    // an outage does not turn into a busy loop.
    if (m_scheduled || nothing || (m_retry && m_retry->isActive()))
        return;
    m_scheduled = true;
    // The zero delay lets every add made in the same event-loop pass land in one write.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        writeNow();
    });
}

DbError StoreWriter::writeQueues()
{
    const StoreKind kind = m_db.config().kind;
    // Each queue is emptied as soon as its transaction is in: a later one
    // failing must not write it twice.
    if (!m_queue.isEmpty()) {
        if (const DbError error = appendRecords(m_db.db(), kind, m_queue); !error.ok())
            return error;
        m_done.records += int(m_queue.size());
        // seq comes from the queued record itself, so it is whatever value the record carries when
        // appendRecords returns.
        m_done.lastSeq = m_queue.last().seq;
        m_queue.clear();
    }
    if (!m_sightings.isEmpty()) {
        if (const DbError error = appendSightings(m_db.db(), kind, m_sightings); !error.ok())
            return error;
        m_done.sightings += int(m_sightings.size());
        m_sightings.clear();
    }
    if (!m_readings.isEmpty()) {
        if (const DbError error = appendReadings(m_db.db(), kind, m_readings); !error.ok())
            return error;
        m_done.readings += int(m_readings.size());
        m_readings.clear();
    }
    // What is past its keeping time goes now and then, not with every listing;
    // "now" is the session's own clock, as the times of what it handed over say.
    const QDateTime now = m_clock.isValid() ? m_clock : QDateTime::currentDateTimeUtc();
    // 6 * 3600 is six hours in seconds. With no purge yet, the first successful write purges at
    // once.
    if (!m_lastPurge.isValid() || m_lastPurge.secsTo(now) > 6 * 3600) {
        // Set before purging, so a retry inside writeNow's loop does not run the purge again.
        m_lastPurge = now;
        return purgeOlderThan(m_db.db(), kind, now, m_db.config().sightingDays,
                              m_db.config().readingDays);
    }
    return {};
}

void StoreWriter::writeNow()
{
    if (m_queue.isEmpty() && m_sightings.isEmpty() && m_readings.isEmpty())
        return;
    DbError error;
    // A damaged file is set aside once; a second writer's row taken first is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        error = {};
        if (!m_db.isOpen())
            error = m_db.open();
        if (error.ok())
            error = writeQueues();
        if (error.ok() || (error.fault != Fault::Conflict && error.fault != Fault::Damaged))
            break;
        if (error.fault == Fault::Damaged) {
            const QString aside = m_db.setAside();
            // An empty path means the file could not be set aside, and there is no point trying
            // again.
            if (aside.isEmpty())
                break;
            Q_EMIT notice(QStringLiteral("数据库文件已损坏，已另存为 %1，并新建了数据库")
                              .arg(QDir::toNativeSeparators(aside)));
        }
    }
    if (!error.ok()) {
        // Everything is opened afresh next time: a file moved back or a
        // server restarted is met as it now is.
        m_db.close();
        // The operator hears of the outage only on the first failure; later failures just re-arm
        // the timer.
        if (!m_faulty) {
            m_faulty = true;
            m_writtenSinceFault = 0;
            Q_EMIT faultRaised(QStringLiteral("操作记录未能写入数据库：") + m_db.config().where() +
                                   QStringLiteral("\r\n") + error.text +
                                   QStringLiteral("\r\n记录暂存在内存中，数据库恢复后自动补写。"),
                               QStringLiteral("数据库不可用，操作记录暂存在内存中"));
        }
        // Single-shot: each failure arms one more try, and schedule stays quiet until it fires.
        m_retry->start();
        return;
    }
    // Reads and resets the counters in one step. The counts may include queues written in an
    // earlier attempt whose later queue failed.
    const Done done = std::exchange(m_done, {});
    const int count = done.records;
    const qint64 last = done.lastSeq;
    if (done.sightings + done.readings > 0)
        Q_EMIT sightingsWritten(done.sightings, done.readings);
    // A success means every queue was written, so the records taken from the pending file are in
    // the store and the file can go.
    if (m_pendingFileRead) {
        QFile::remove(m_db.config().pendingPath);
        m_pendingFileRead = false;
    }
    if (count > 0)
        Q_EMIT written(count, last);
    if (m_faulty) {
        m_faulty = false;
        m_writtenSinceFault += count;
        Q_EMIT recovered(
            QStringLiteral("数据库已恢复，补写了 %1 条操作记录").arg(m_writtenSinceFault));
    }
}

// Stops the retry timer first so it cannot fire during shutdown.
void StoreWriter::stop()
{
    if (m_retry)
        m_retry->stop();
    // A store already down is not waited for again: closing stays quick.
    if (!m_faulty)
        writeNow();
    // Stopped again because a failed last write in writeNow starts it.
    if (m_retry)
        m_retry->stop();
    if (!m_queue.isEmpty())
        savePending();
    m_db.close();
}

// Truncate replaces any earlier pending file. If it cannot be opened, nothing is saved.
void StoreWriter::savePending()
{
    QFile file(m_db.config().pendingPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const StoredRecord &record : m_queue)
        file.write(record.toJsonLine());
}

} // namespace olt::store

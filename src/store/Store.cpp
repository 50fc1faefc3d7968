/*
 * Gives the main thread a front to the store. When the store is enabled, it starts a StoreWriter
 * on a thread of its own, relays the writer's signals, and posts every add call to it as a queued
 * lambda that carries copies of the arguments. Reads run at once on a reader connection owned by
 * this thread, which is opened on first use and dropped after a failure. With the kind set to None
 * no thread or writer exists, every add call does nothing, and every read fails with a message.
 * Teardown drops the reader, waits for the writer's stop, and then ends the thread.
 */
#include "store/Store.h"

#include "store/StoreWriter.h"

#include <QThread>

namespace olt::store {

Store::Store(StoreConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    // A disabled store leaves m_thread and m_writer null, which every other method checks.
    if (!enabled())
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("store writer"));
    // The writer has no parent so it can be moved; the thread's finished signal deletes it on that
    // thread.
    m_writer = new StoreWriter(m_config, kRetryMs);
    m_writer->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &StoreWriter::faultRaised, this, &Store::faultRaised);
    connect(m_writer, &StoreWriter::recovered, this, &Store::recovered);
    connect(m_writer, &StoreWriter::notice, this, &Store::notice);
    connect(m_writer, &StoreWriter::written, this, &Store::written);
    connect(m_writer, &StoreWriter::sightingsWritten, this, &Store::sightingsWritten);
    m_thread->start();
    // The writer lives on another thread, so this call is queued and start runs there once its
    // event loop runs.
    QMetaObject::invokeMethod(m_writer, [w = m_writer] { w->start(); });
}

Store::~Store()
{
    // The reader belongs to this thread and is closed before the writer goes.
    m_reader.reset();
    if (!m_thread)
        return;
    // The main thread blocks until stop has returned on the writer's thread, so quit can only
    // follow the writer's last write.
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { w->stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void Store::add(const StoredRecord &record)
{
    if (!m_writer)
        return;
    // The record is captured by value, so a copy travels to the writer; calls queued to the same
    // object run in the order they were made.
    QMetaObject::invokeMethod(m_writer, [w = m_writer, record] { w->add(record); });
}

// The rows are copied into the lambda, and the sightings are built from them on the writer's
// thread.
void Store::addOntList(const replies::OntRowTable &rows, const QString &olt, const QDateTime &at)
{
    if (m_writer)
        QMetaObject::invokeMethod(m_writer,
                                  [w = m_writer, rows, olt, at] { w->addOntList(rows, olt, at); });
}

void Store::addAutoFound(const QList<replies::AutoFoundRow> &rows, const QString &olt,
                         const QDateTime &at)
{
    if (m_writer)
        QMetaObject::invokeMethod(
            m_writer, [w = m_writer, rows, olt, at] { w->addAutoFound(rows, olt, at); });
}

void Store::addVersions(const QList<replies::OntVersionRow> &rows, const QString &olt,
                        const QDateTime &at)
{
    if (m_writer)
        QMetaObject::invokeMethod(m_writer,
                                  [w = m_writer, rows, olt, at] { w->addVersions(rows, olt, at); });
}

void Store::addReadings(const QList<replies::OpticalRow> &rows, const QString &olt,
                        const QDateTime &at)
{
    if (m_writer)
        QMetaObject::invokeMethod(m_writer,
                                  [w = m_writer, rows, olt, at] { w->addReadings(rows, olt, at); });
}

QList<OpticalReading> Store::readings(const QString &olt, const QString &fsp, const QString &ontId,
                                      const QDateTime &since, QString *error)
{
    return readWith<QList<OpticalReading>>(error, [&](QSqlDatabase db, DbError *failed) {
        return readReadings(db, m_config.kind, olt, fsp, ontId, since, failed);
    });
}

void Store::setRetryInterval(int ms)
{
    if (m_writer)
        QMetaObject::invokeMethod(m_writer, [w = m_writer, ms] { w->setRetryInterval(ms); });
}

bool Store::openReader(QString *error)
{
    if (!enabled()) {
        if (error)
            *error = QStringLiteral("没有启用数据库");
        return false;
    }
    // An open reader is reused.
    if (m_reader && m_reader->isOpen())
        return true;
    // The connection name carries this object's address in hex, so two Stores never share a named
    // connection.
    m_reader = std::make_unique<Database>(
        m_config, QStringLiteral("olt-store-reader-%1").arg(quintptr(this), 0, 16));
    const DbError opened = m_reader->open();
    if (opened.ok())
        return true;
    if (error)
        *error = opened.text;
    // A failed reader is dropped, so the next read tries to open again.
    m_reader.reset();
    return false;
}

QList<StoredRecord> Store::read(const RecordFilter &filter, QString *error)
{
    return readWith<QList<StoredRecord>>(error, [&](QSqlDatabase db, DbError *failed) {
        return readRecords(db, m_config.kind, filter, failed);
    });
}

} // namespace olt::store

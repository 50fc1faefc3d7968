#include "store/StoreWriter.h"

#include "store/RecordTable.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace olt::store {

namespace {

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
    QFile pending(m_db.config().pendingPath);
    if (pending.open(QIODevice::ReadOnly)) {
        m_pendingFileRead = true;
        QList<StoredRecord> earlier;
        while (!pending.atEnd()) {
            StoredRecord record;
            if (StoredRecord::fromJsonLine(pending.readLine(), record))
                earlier.append(record);
        }
        m_queue = earlier + m_queue;
    }
    schedule();
}

void StoreWriter::add(const StoredRecord &record)
{
    m_queue.append(record);
    schedule();
}

void StoreWriter::schedule()
{
    // Records that come together are written together; an outage waits for its retry.
    if (m_scheduled || m_queue.isEmpty() || (m_retry && m_retry->isActive()))
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        writeNow();
    });
}

void StoreWriter::writeNow()
{
    if (m_queue.isEmpty())
        return;
    DbError error;
    // A damaged file is set aside once; a second writer's row taken first is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!m_db.isOpen())
            error = m_db.open();
        if (error.ok())
            error = appendRecords(m_db.db(), m_db.config().kind, m_queue);
        if (error.ok() || (error.fault != Fault::Conflict && error.fault != Fault::Damaged))
            break;
        if (error.fault == Fault::Damaged) {
            const QString aside = m_db.setAside();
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
        if (!m_faulty) {
            m_faulty = true;
            m_writtenSinceFault = 0;
            Q_EMIT faultRaised(QStringLiteral("操作记录未能写入数据库：") + m_db.config().where() +
                                   QStringLiteral("\r\n") + error.text +
                                   QStringLiteral("\r\n记录暂存在内存中，数据库恢复后自动补写。"),
                               QStringLiteral("数据库不可用，操作记录暂存在内存中"));
        }
        m_retry->start();
        return;
    }
    const int count = int(m_queue.size());
    const qint64 last = m_queue.last().seq;
    m_queue.clear();
    if (m_pendingFileRead) {
        QFile::remove(m_db.config().pendingPath);
        m_pendingFileRead = false;
    }
    Q_EMIT written(count, last);
    if (m_faulty) {
        m_faulty = false;
        m_writtenSinceFault += count;
        Q_EMIT recovered(
            QStringLiteral("数据库已恢复，补写了 %1 条操作记录").arg(m_writtenSinceFault));
    }
}

void StoreWriter::stop()
{
    if (m_retry)
        m_retry->stop();
    // A store already down is not waited for again: closing stays quick.
    if (!m_faulty)
        writeNow();
    if (m_retry)
        m_retry->stop();
    if (!m_queue.isEmpty())
        savePending();
    m_db.close();
}

void StoreWriter::savePending()
{
    QFile file(m_db.config().pendingPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const StoredRecord &record : m_queue)
        file.write(record.toJsonLine());
}

} // namespace olt::store

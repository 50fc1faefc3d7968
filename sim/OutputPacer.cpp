/*
 * Queues a session's writes, closes and aborts, and plays them to the socket in order, holding
 * back any item whose delay has not yet passed. write may cut a payload into pieces at the offsets
 * splitPoints returns, and every piece after the first carries a gap delay. pause adds to the
 * delay of whatever is queued next. enqueue calls pump every time; pump runs items until the queue
 * empties or the single-shot timer is waiting on a delayed head, and the timer's timeout clears
 * that delay and pumps again.
 */
#include "sim/OutputPacer.h"

#include <QTcpSocket>

#include <algorithm>

namespace olt::sim {

OutputPacer::OutputPacer(QTcpSocket *socket, const SimOptions &options, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_options(options)
    , m_randomState(options.randomSplitSeed)
{
    m_timer.setSingleShot(true);
    // Only the head ever waits, so clearing its delay lets pump send it and go on with the rest.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_queue.isEmpty())
            return;
        m_queue.first().delayMs = 0;
        pump();
    });
}

QList<int> OutputPacer::splitPoints(const QByteArray &bytes, const SimOptions &options,
                                    quint32 &randomState)
{
    QList<int> points;
    for (int p : options.splitAt)
        if (p > 0 && p < bytes.size())
            points.append(p);
    for (const QByteArray &needle : options.splitInside) {
        if (needle.size() < 2)
            continue;
        // Every occurrence is cut, overlapping ones included, since the search resumes one byte
        // on; a 4-byte needle found at 10 gives a cut at 12, strictly inside it.
        for (qsizetype at = bytes.indexOf(needle); at >= 0; at = bytes.indexOf(needle, at + 1))
            points.append(int(at + needle.size() / 2));
    }
    if (options.randomSplitSeed != 0) {
        const int maxPiece = std::max(1, options.randomMaxPiece);
        int at = 0;
        for (;;) {
            // xorshift keeps the sequence the same on every platform
            randomState ^= randomState << 13;
            randomState ^= randomState >> 17;
            randomState ^= randomState << 5;
            // Each piece is 1 to maxPiece bytes long. randomState belongs to the caller and keeps
            // advancing, so successive writes get different cuts.
            at += 1 + int(randomState % quint32(maxPiece));
            if (at >= bytes.size())
                break;
            points.append(at);
        }
    }
    std::sort(points.begin(), points.end());
    // The result is strictly increasing offsets inside (0, size), so no piece comes out empty.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

void OutputPacer::write(const QByteArray &bytes, bool faults)
{
    if (bytes.isEmpty())
        return;
    QList<int> points;
    if (faults)
        points = splitPoints(bytes, m_options, m_randomState);
    if (points.isEmpty()) {
        enqueue({Item::Write, bytes, 0});
        return;
    }
    // Pieces written back to back would merge on the wire; keep them apart.
    const int gap = m_options.pieceDelayMs > 0 ? m_options.pieceDelayMs : 20;
    int from = 0;
    // The end offset closes the last piece: 10 bytes cut at {4} become [0,4) with no delay and
    // [4,10) after gap.
    points.append(int(bytes.size()));
    for (int i = 0; i < points.size(); ++i) {
        enqueue({Item::Write, bytes.mid(from, points[i] - from), i == 0 ? 0 : gap});
        from = points[i];
    }
}

void OutputPacer::pause(int ms)
{
    m_pendingPause += ms;
}

void OutputPacer::closeWhenDone()
{
    enqueue({Item::Close, {}, 0});
}

void OutputPacer::abortWhenDone()
{
    enqueue({Item::Abort, {}, 0});
}

void OutputPacer::enqueue(Item item)
{
    // A pause is spent once, on the next item only.
    item.delayMs += m_pendingPause;
    m_pendingPause = 0;
    m_queue.append(item);
    pump();
}

void OutputPacer::pump()
{
    // An active timer means the head is waiting, and nothing behind it may overtake.
    while (!m_queue.isEmpty() && !m_timer.isActive()) {
        Item &head = m_queue.first();
        if (head.delayMs > 0) {
            m_timer.start(head.delayMs);
            return;
        }
        const Item item = m_queue.takeFirst();
        // Once the socket is gone, items are drained and dropped; a write made while not connected
        // is dropped too.
        if (!m_socket)
            continue;
        switch (item.kind) {
        case Item::Write:
            if (m_socket->state() == QAbstractSocket::ConnectedState) {
                m_socket->write(item.bytes);
                m_socket->flush();
            }
            break;
        case Item::Close:
            m_socket->disconnectFromHost();
            break;
        case Item::Abort:
            m_socket->flush();
            m_socket->abort();
            break;
        }
    }
}

} // namespace olt::sim

#pragma once

#include "sim/SimOptions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace olt::sim {

// Writes a session's output to its socket in order, with the pauses the
// device makes and the chunking faults a test asks for.
class OutputPacer : public QObject
{
    Q_OBJECT
public:
    OutputPacer(QTcpSocket *socket, const SimOptions &options, QObject *parent = nullptr);

    // One device write. With faults on, it is split as the options say.
    void write(const QByteArray &bytes, bool faults = true);
    // The next write waits this long after everything queued so far.
    void pause(int ms);
    void closeWhenDone();
    void abortWhenDone();

    // Byte offsets at which a write is cut, for the given options.
    static QList<int> splitPoints(const QByteArray &bytes, const SimOptions &options,
                                  quint32 &randomState);

private:
    struct Item
    {
        enum Kind { Write, Close, Abort } kind = Write;
        QByteArray bytes;
        int delayMs = 0;
    };
    void enqueue(Item item);
    void pump();

    QPointer<QTcpSocket> m_socket;
    SimOptions m_options;
    QList<Item> m_queue;
    QTimer m_timer;
    int m_pendingPause = 0;
    quint32 m_randomState = 0;
};

} // namespace olt::sim

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace olt::connection {

// Connects a socket without blocking the window: the outcome comes later as
// succeeded() or failed(), within 10 s.
class SocketConnect : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;

    explicit SocketConnect(QTcpSocket &socket, QObject *parent = nullptr);

    // Drops whatever the socket was doing, then starts connecting it to
    // address:port. An empty address or a port outside 1..65535 starts
    // nothing and gives false; no signal follows then.
    bool start(const QString &address, const QString &portText);
    // Gives up the attempt under way without a signal.
    void cancel();
    bool pending() const { return m_pending; }

Q_SIGNALS:
    void succeeded();
    // Refused, unreachable or timed out; the socket was aborted.
    void failed();

private:
    void onConnected();
    void onError();
    void fail();

    QTcpSocket &m_socket;
    QTimer m_timer;
    bool m_pending = false;
};

} // namespace olt::connection

/*
 * Drives one non-blocking connect of a shared QTcpSocket. start arms a 10 s single-shot timer and
 * calls connectToHost. Then whichever comes first of the socket's connected signal, errorOccurred
 * or the timer leads to one succeeded or failed. m_pending makes every later event a no-op, and
 * cancel clears the attempt without any signal.
 */
#include "connection/SocketConnect.h"

#include <QTcpSocket>

namespace olt::connection {

SocketConnect::SocketConnect(QTcpSocket &socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SocketConnect::fail);
    connect(&m_socket, &QTcpSocket::connected, this, &SocketConnect::onConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SocketConnect::onError);
}

bool SocketConnect::start(const QString &address, const QString &portText)
{
    // Any earlier attempt is cancelled and the socket is aborted before the new port is checked,
    // so even a rejected start leaves the socket closed.
    cancel();
    m_socket.abort();
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    // For example, "0", "70000", "abc" or a blank address all give false, with no timer and no
    // signal.
    if (!ok || port == 0 || port > 65535 || address.trimmed().isEmpty())
        return false;
    m_pending = true;
    m_timer.start(kTimeoutMs);
    m_socket.connectToHost(address.trimmed(), quint16(port));
    return true;
}

void SocketConnect::cancel()
{
    m_timer.stop();
    if (!m_pending)
        return;
    m_pending = false;
    // The socket is aborted only when an attempt was pending, so cancel leaves an established
    // connection alone.
    m_socket.abort();
}

void SocketConnect::onConnected()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_timer.stop();
    Q_EMIT succeeded();
}

void SocketConnect::onError()
{
    // Errors of an established connection belong to its owner.
    if (m_pending && m_socket.state() != QAbstractSocket::ConnectedState)
        fail();
}

void SocketConnect::fail()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_timer.stop();
    // A failed or timed-out attempt always leaves the socket aborted before failed is emitted.
    m_socket.abort();
    Q_EMIT failed();
}

} // namespace olt::connection

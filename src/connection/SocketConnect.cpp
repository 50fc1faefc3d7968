#include "connection/SocketConnect.h"

#include <QTcpSocket>

namespace olt::connection {

bool connectBlocking(QTcpSocket &socket, const QString &address, const QString &portText)
{
    constexpr int kConnectTimeoutMs = 10000;
    socket.abort();
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535 || address.trimmed().isEmpty())
        return false;
    socket.connectToHost(address.trimmed(), quint16(port));
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        socket.abort();
        return false;
    }
    return true;
}

} // namespace olt::connection

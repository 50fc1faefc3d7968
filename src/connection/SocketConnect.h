#pragma once

#include <QString>

class QTcpSocket;

namespace olt::connection {

// Drops whatever `socket` was doing, then connects it to address:port and
// blocks until the attempt ends (10 s at most). An empty address or a port
// outside 1..65535 fails without trying; on failure the socket is aborted.
bool connectBlocking(QTcpSocket &socket, const QString &address, const QString &portText);

} // namespace olt::connection

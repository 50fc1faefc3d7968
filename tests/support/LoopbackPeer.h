#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace olt::test {

// A peer on 127.0.0.1 that keeps the one connection it accepts and records
// every byte it receives.
struct LoopbackPeer
{
    QTcpServer server;
    QTcpSocket *socket = nullptr;
    QByteArray received;

    LoopbackPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead,
                             [this] { received += socket->readAll(); });
        });
    }
    QString port() const { return QString::number(server.serverPort()); }
};

// A port on 127.0.0.1 that was free a moment ago and has no listener now.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace olt::test

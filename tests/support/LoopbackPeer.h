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
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { received += socket->readAll(); });
        });
    }
    QString port() const { return QString::number(server.serverPort()); }
};

} // namespace olt::test

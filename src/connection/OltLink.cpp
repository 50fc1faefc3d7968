#include "connection/OltLink.h"

#include "base/EventHold.h"
#include "base/Gbk.h"
#include "base/Settings.h"
#include "connection/SocketConnect.h"

#include <QTcpSocket>

namespace olt::connection {

OltLink::OltLink(const base::Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &OltLink::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { deliver([this] { Q_EMIT disconnected(); }); });
}

OltLink::~OltLink() = default;

bool OltLink::connectToOlt()
{
    // A new connection replaces the old one; bytes of the old one are dropped.
    if (!connectBlocking(*m_socket, m_settings.read(QStringLiteral("OLT"), QStringLiteral("IP地址")),
                         m_settings.read(QStringLiteral("OLT"), QStringLiteral("端口"))))
        return false;
    deliver([this] { Q_EMIT connected(); });
    return true;
}

bool OltLink::send(const QString &script)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const QByteArray bytes = base::toGbk(script);
    return m_socket->write(bytes) == bytes.size();
}

void OltLink::onReadyRead()
{
    const QByteArray chunk = m_socket->readAll();
    if (!chunk.isEmpty())
        deliver([this, chunk] { Q_EMIT chunkReceived(chunk); });
}

void OltLink::deliver(std::function<void()> event)
{
    if (m_hold)
        m_hold->deliver(this, std::move(event));
    else
        event();
}

} // namespace olt::connection

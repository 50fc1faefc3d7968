#include "connection/OltLink.h"

#include "app/Gbk.h"
#include "app/Settings.h"

#include <QTcpSocket>

namespace olt::connection {

OltLink::OltLink(const app::Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &OltLink::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &OltLink::disconnected);
}

OltLink::~OltLink() = default;

bool OltLink::connectToOlt()
{
    const QString address = m_settings.read(QStringLiteral("OLT"), QStringLiteral("IP地址"));
    bool ok = false;
    const uint port = m_settings.read(QStringLiteral("OLT"), QStringLiteral("端口")).trimmed().toUInt(&ok);
    // A new connection replaces the old one; bytes of the old one are dropped.
    m_socket->abort();
    if (!ok || port == 0 || port > 65535 || address.trimmed().isEmpty())
        return false;
    m_socket->connectToHost(address.trimmed(), quint16(port));
    if (!m_socket->waitForConnected(m_connectTimeoutMs)) {
        m_socket->abort();
        return false;
    }
    Q_EMIT connected();
    return true;
}

bool OltLink::send(const QString &script)
{
    return sendBytes(app::toGbk(script));
}

bool OltLink::sendBytes(const QByteArray &bytes)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    return m_socket->write(bytes) == bytes.size();
}

bool OltLink::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void OltLink::onReadyRead()
{
    const QByteArray chunk = m_socket->readAll();
    if (!chunk.isEmpty())
        Q_EMIT chunkReceived(chunk);
}

} // namespace olt::connection

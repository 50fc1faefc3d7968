#include "connection/OltLink.h"

#include "base/EventHold.h"
#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"

#include <QTcpSocket>

#include <algorithm>

namespace olt::connection {

OltLink::OltLink(const base::Settings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &OltLink::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { deliver([this] { Q_EMIT disconnected(); }); });
    connect(m_socket, &QTcpSocket::disconnected, &m_loginTimer, &QTimer::stop);
    m_loginTimer.setSingleShot(true);
    connect(&m_loginTimer, &QTimer::timeout, this, &OltLink::onLoginTimeout);
}

int OltLink::loginTimeoutMs(const base::Settings &settings)
{
    constexpr double kDefaultSeconds = 20;
    constexpr double kMaxSeconds = 24 * 3600;
    bool ok = false;
    double seconds = settings.read(base::keys::kOltLoginTimeout).trimmed().toDouble(&ok);
    if (!ok || !(seconds > 0))
        seconds = kDefaultSeconds;
    return int(std::min(seconds, kMaxSeconds) * 1000);
}

OltLink::~OltLink() = default;

bool OltLink::connectToOlt()
{
    // A new connection replaces the old one; bytes of the old one are dropped.
    if (!connectBlocking(*m_socket, m_settings.read(base::keys::kOltAddress),
                         m_settings.read(base::keys::kOltPort))) {
        m_loginTimer.stop();
        return false;
    }
    m_promptTail.clear();
    m_loginTimer.start(loginTimeoutMs(m_settings));
    deliver([this] { Q_EMIT connected(); });
    return true;
}

void OltLink::requestConnect()
{
    if (m_connectRequested)
        return;
    m_connectRequested = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_connectRequested = false;
            connectToOlt();
        },
        Qt::QueuedConnection);
}

void OltLink::onLoginTimeout()
{
    // Whatever answers here is not an OLT ready to log in; waiting longer
    // would only leave "connected" on show.
    m_socket->abort();
    Q_EMIT loginPromptMissing();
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
    if (chunk.isEmpty())
        return;
    if (m_loginTimer.isActive()) {
        const QByteArray &prompt = login::kUserNamePrompt;
        m_promptTail += chunk;
        if (m_promptTail.contains(prompt))
            m_loginTimer.stop();
        else
            m_promptTail = m_promptTail.right(prompt.size() - 1);
    }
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

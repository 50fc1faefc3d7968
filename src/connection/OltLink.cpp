#include "connection/OltLink.h"

#include "base/EventHold.h"
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/KnownHosts.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"
#include "connection/SshShell.h"

#include <QTcpSocket>

#include <algorithm>

namespace olt::connection {

OltLink::OltLink(const base::Settings &settings, base::IQuestions *questions, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_socket(new QTcpSocket(this))
    , m_ssh(new SshShell(questions, this))
{
    connect(m_ssh, &SshShell::opened, this, &OltLink::onSshOpened);
    connect(m_ssh, &SshShell::received, this, &OltLink::onSshReceived);
    connect(m_ssh, &SshShell::failed, this, &OltLink::onSshFailed);
    connect(m_ssh, &SshShell::closed, this, [this] {
        m_loginTimer.stop();
        deliver([this] { Q_EMIT disconnected(); });
    });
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

bool OltLink::usesSsh(const base::Settings &settings)
{
    return settings.read(base::keys::kOltProtocol).trimmed() == QStringLiteral("SSH");
}

bool OltLink::connectToOlt()
{
    return connectNow(true);
}

bool OltLink::connectNow(bool attended)
{
    if (usesSsh(m_settings))
        return connectSsh(attended);
    if (m_ssh->isBusy()) {
        const bool wasOpen = m_ssh->isOpen();
        m_ssh->close();
        if (wasOpen)
            deliver([this] { Q_EMIT disconnected(); });
    }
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
            // Nobody asked for this one: an unknown host key stops it.
            connectNow(false);
        },
        Qt::QueuedConnection);
}

void OltLink::onLoginTimeout()
{
    // Whatever answers here is not an OLT ready to log in; waiting longer
    // would only leave "connected" on show.
    if (m_ssh->isOpen()) {
        m_ssh->close();
        deliver([this] { Q_EMIT disconnected(); });
    }
    m_socket->abort();
    Q_EMIT loginPromptMissing();
}

bool OltLink::connectSsh(bool attended)
{
    m_socket->abort();
    m_loginTimer.stop();
    const bool wasOpen = m_ssh->isOpen();
    m_ssh->close();
    if (wasOpen)
        deliver([this] { Q_EMIT disconnected(); });
    QString portText = m_settings.read(base::keys::kOltSshPort).trimmed();
    if (portText.isEmpty())
        portText = base::keys::kOltSshPort.defaultText();
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    SshShell::Target target;
    target.host = m_settings.read(base::keys::kOltAddress).trimmed();
    target.port = ok && port <= 65535 ? quint16(port) : 0;
    target.user = m_settings.read(base::keys::kOltUser);
    target.password = base::password::decode(m_settings.read(base::keys::kOltPassword));
    target.knownHostsFile = knownHostsFile(m_settings.directory());
    target.attended = attended;
    return m_ssh->open(target);
}

void OltLink::onSshOpened()
{
    m_sshTail.clear();
    m_loginTimer.start(loginTimeoutMs(m_settings));
    deliver([this] { Q_EMIT connected(); });
    // The SSH login took the user name and password; the CLI gets the rest.
    m_ssh->write(base::toGbk(login::kLoginScript));
}

void OltLink::onSshReceived(const QByteArray &chunk)
{
    if (m_loginTimer.isActive()) {
        m_sshTail = (m_sshTail + chunk).right(64);
        if (SshShell::endsAtPrompt(m_sshTail))
            m_loginTimer.stop();
    }
    deliver([this, chunk] { Q_EMIT chunkReceived(chunk); });
}

void OltLink::onSshFailed(ssh::Failure failure, const QString &text)
{
    const bool wasConnected = m_loginTimer.isActive() || failure == ssh::Failure::Lost;
    m_loginTimer.stop();
    const QString status = ssh::failureStatus(failure);
    const QString console = ssh::consoleLine(text);
    deliver([this, wasConnected, status, console] {
        if (wasConnected)
            Q_EMIT disconnected();
        Q_EMIT failed(status, console);
    });
}

bool OltLink::send(const QString &script)
{
    if (m_ssh->isOpen())
        return m_ssh->write(base::toGbk(script));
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

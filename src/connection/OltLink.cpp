/*
 * Owns the one connection to the OLT: Telnet through a QTcpSocket driven by SocketConnect, or SSH
 * through SshShell, chosen per attempt from the stored protocol. Bytes from either transport pass
 * through followLogin, which follows the login from the first prompt to the configuration prompt
 * under a single-shot timer, and then go out as chunkReceived. Every outward notice goes through
 * deliver, which routes it through the EventHold when one is set, so notices and chunks keep their
 * order. connectNow decides whether an attempt starts. It also remembers the settings identity of
 * a refused login, so unattended connects skip it.
 */
#include "connection/OltLink.h"

#include "base/EventHold.h"
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/CliPrompt.h"
#include "connection/KnownHosts.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"
#include "connection/SshShell.h"

#include <QStringList>
#include <QTcpSocket>

#include <algorithm>

namespace olt::connection {

OltLink::OltLink(const base::Settings &settings, base::IQuestions *questions, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_socket(new QTcpSocket(this))
    , m_connect(new SocketConnect(*m_socket, this))
    , m_ssh(new SshShell(questions, this))
{
    connect(m_ssh, &SshShell::opened, this, &OltLink::onSshOpened);
    connect(m_ssh, &SshShell::received, this, &OltLink::onSshReceived);
    connect(m_ssh, &SshShell::failed, this, &OltLink::onSshFailed);
    // A shell close and a socket disconnect reset the login tracking in the same way before the
    // notice goes out.
    connect(m_ssh, &SshShell::closed, this, [this] {
        m_loginTimer.stop();
        m_login = Login::None;
        deliver([this] { Q_EMIT disconnected(); });
    });
    connect(m_connect, &SocketConnect::succeeded, this, &OltLink::onTelnetConnected);
    connect(m_connect, &SocketConnect::failed, this, &OltLink::onTelnetFailed);
    connect(m_socket, &QTcpSocket::readyRead, this, &OltLink::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_loginTimer.stop();
        m_login = Login::None;
        deliver([this] { Q_EMIT disconnected(); });
    });
    m_loginTimer.setSingleShot(true);
    connect(&m_loginTimer, &QTimer::timeout, this, &OltLink::onLoginTimeout);
}

int OltLink::loginTimeoutMs(const base::Settings &settings)
{
    constexpr double kDefaultSeconds = 20;
    constexpr double kMaxSeconds = 24 * 3600;
    bool ok = false;
    double seconds = settings.read(base::keys::kOltLoginTimeout).trimmed().toDouble(&ok);
    // The !(seconds > 0) form also rejects NaN. For example, "abc" or "-5" gives 20 s (20000 ms),
    // and "0.5" gives 500 ms.
    if (!ok || !(seconds > 0))
        seconds = kDefaultSeconds;
    // The cap at 86400 s keeps the product (at most 86,400,000 ms) inside an int.
    return int(std::min(seconds, kMaxSeconds) * 1000);
}

OltLink::~OltLink() = default;

bool OltLink::usesSsh(const base::Settings &settings)
{
    return settings.read(base::keys::kOltProtocol).trimmed() == QStringLiteral("SSH");
}

QString OltLink::peerAddress(const base::Settings &settings)
{
    // Address and port are used as stored, untrimmed.
    return settings.read(base::keys::kOltAddress) + u':' +
           settings.read(usesSsh(settings) ? base::keys::kOltSshPort : base::keys::kOltPort);
}

bool OltLink::connectToOlt()
{
    return connectNow(true);
}

QString OltLink::loginIdentity() const
{
    namespace keys = base::keys;
    QStringList parts;
    for (const base::SettingKey &key : {keys::kOltProtocol, keys::kOltAddress, keys::kOltPort,
                                        keys::kOltSshPort, keys::kOltUser, keys::kOltPassword})
        parts << m_settings.read(key);
    // Joining with a NUL character keeps neighbouring values apart: the user "ab" with the
    // password "c" differs from the user "a" with the password "bc".
    return parts.join(QChar(0));
}

bool OltLink::connectNow(bool attended, std::function<void()> then)
{
    // One read of config.ini for the whole attempt.
    const base::Settings::Snapshot snapshot(m_settings);
    const QString identity = loginIdentity();
    // An attended connect forgets any earlier refusal and always starts a new attempt. An
    // unattended connect is skipped for a refused identity. While an attempt is pending, it joins
    // that attempt, and a given `then` replaces the stored one.
    if (attended) {
        m_refused.clear();
    } else if (!m_refused.isEmpty() && identity == m_refused) {
        return false; // the same password would only be refused again
    } else if (m_connect->pending() || (m_ssh->isBusy() && !m_ssh->isOpen())) {
        // An attempt is under way (perhaps the operator's own): it serves.
        if (then)
            m_then = std::move(then);
        return true;
    }
    // The identity is recorded before starting, so a refusal during this attempt is charged to
    // exactly these stored values.
    m_attempt = identity;
    m_then = std::move(then);
    const bool started = usesSsh(m_settings) ? connectSsh(attended) : connectTelnet();
    // A start that failed at once clears `then`, so it can never run later.
    if (!started)
        m_then = nullptr;
    return started;
}

bool OltLink::connectTelnet()
{
    // Switching to Telnet closes any SSH session. disconnected is sent only if the shell had
    // opened, since connected is sent only then.
    if (m_ssh->isBusy()) {
        const bool wasOpen = m_ssh->isOpen();
        m_ssh->close();
        if (wasOpen)
            deliver([this] { Q_EMIT disconnected(); });
    }
    m_loginTimer.stop();
    m_login = Login::None;
    // A new connection replaces the old one; bytes of the old one are dropped.
    return m_connect->start(m_settings.read(base::keys::kOltAddress),
                            m_settings.read(base::keys::kOltPort));
}

void OltLink::onTelnetConnected()
{
    // Each new connection starts login tracking afresh. The timer covers the time up to the
    // configuration prompt.
    m_loginTail.clear();
    m_login = Login::AwaitPrompt;
    m_loginTimer.start(loginTimeoutMs(m_settings));
    // `then` is queued after connected, so it sees the link as connected.
    deliver([this] { Q_EMIT connected(); });
    runThen();
}

void OltLink::onTelnetFailed()
{
    // A failed Telnet connect drops `then`, as the Connector contract requires.
    m_then = nullptr;
    Q_EMIT connectFailed();
}

void OltLink::requestConnect()
{
    // Requests coalesce until the queued call runs. The flag is cleared before connectNow, so a
    // request made from inside it schedules one more.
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

bool OltLink::connectThen(std::function<void()> then)
{
    return connectNow(false, std::move(then));
}

void OltLink::runThen()
{
    if (!m_then)
        return;
    // After the connect notice, as a caller that waited for the connect would.
    deliver([then = std::move(m_then)] { then(); });
    m_then = nullptr;
}

void OltLink::onLoginTimeout()
{
    // The answer to the prompt may be among the events a box holds back: the
    // OLT gets a whole period once they have run.
    if (m_hold && m_hold->holding()) {
        m_hold->deliver(this, [this] {
            if (m_login != Login::None && !m_loginTimer.isActive())
                m_loginTimer.start(loginTimeoutMs(m_settings));
        });
        return;
    }
    // Which stage was reached decides between loginIncomplete and loginPromptMissing.
    const bool prompted = m_login == Login::AwaitConfig;
    m_login = Login::None;
    // Whatever answers here is not an OLT that logs in; waiting longer would
    // only leave "connected" on show.
    if (m_ssh->isOpen()) {
        m_ssh->close();
        deliver([this] { Q_EMIT disconnected(); });
    }
    // Runs on the SSH path as well as the Telnet one.
    m_socket->abort();
    if (prompted)
        Q_EMIT loginIncomplete();
    else
        Q_EMIT loginPromptMissing();
}

bool OltLink::connectSsh(bool attended)
{
    // An SSH attempt first ends any Telnet attempt or connection, so only one transport is live.
    m_connect->cancel();
    m_socket->abort();
    m_loginTimer.stop();
    m_login = Login::None;
    const bool wasOpen = m_ssh->isOpen();
    m_ssh->close();
    if (wasOpen)
        deliver([this] { Q_EMIT disconnected(); });
    // An empty SSH port falls back to the key's default text. A port that is not a number or is
    // above 65535 becomes 0, which SshShell::open refuses.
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
    m_loginTail.clear();
    m_login = Login::AwaitPrompt;
    m_loginTimer.start(loginTimeoutMs(m_settings));
    deliver([this] { Q_EMIT connected(); });
    // The SSH login took the user name and password; the CLI gets the rest.
    m_ssh->write(base::toGbk(login::kLoginScript));
    runThen();
}

void OltLink::onSshReceived(const QByteArray &chunk)
{
    followLogin(chunk);
    deliver([this, chunk] { Q_EMIT chunkReceived(chunk); });
}

void OltLink::onSshFailed(ssh::Failure failure, const QString &text)
{
    // disconnected comes before failed when login tracking was active (the shell had opened) or
    // when the failure is Lost.
    const bool wasConnected = m_login != Login::None || failure == ssh::Failure::Lost;
    m_loginTimer.stop();
    m_login = Login::None;
    m_then = nullptr;
    // Only a Rejected failure marks the attempt's identity as refused, so unattended connects stop
    // retrying it.
    if (failure == ssh::Failure::Rejected)
        m_refused = m_attempt;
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
    // An open SSH shell takes precedence. Otherwise the Telnet socket must be connected, and the
    // result is true only when every GBK byte was accepted.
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
    // An empty read is not passed on.
    if (chunk.isEmpty())
        return;
    followLogin(chunk);
    deliver([this, chunk] { Q_EMIT chunkReceived(chunk); });
}

void OltLink::followLogin(const QByteArray &chunk)
{
    if (m_login == Login::None)
        return;
    // Long enough for any of the texts looked for, cut anywhere.
    constexpr qsizetype kKeep = 64;
    m_loginTail += chunk;
    if (m_login == Login::AwaitPrompt) {
        // Over SSH the CLI's first prompt stands for the user-name prompt.
        const qsizetype at = m_ssh->isOpen()
                                 ? (CliPrompt::endsAtPrompt(m_loginTail) ||
                                            m_loginTail.contains(CliPrompt::configView())
                                        ? 0
                                        : -1)
                                 : m_loginTail.indexOf(login::kUserNamePrompt);
        if (at < 0) {
            // Keeping only the last 64 bytes finds a prompt split across chunks. For example,
            // ">>User" at the end of one chunk and " name:" at the start of the next still join
            // up.
            m_loginTail = m_loginTail.right(kKeep);
            return;
        }
        m_login = Login::AwaitConfig;
        if (!m_ssh->isOpen())
            m_loginTail.remove(0, at + login::kUserNamePrompt.size());
    }
    if (!m_ssh->isOpen()) {
        // A Telnet refusal marks the identity but leaves the state at AwaitConfig with the timer
        // running. Removing the matched text stops the same refusal from being counted again.
        const qsizetype refused = m_loginTail.indexOf(login::kLoginFailure);
        if (refused >= 0) {
            m_refused = m_attempt;
            m_loginTail.remove(0, refused + login::kLoginFailure.size());
        }
    }
    // Seeing the configuration prompt ends the login, whichever transport is in use.
    if (m_loginTail.contains(CliPrompt::configView())) {
        loginDone();
        return;
    }
    m_loginTail = m_loginTail.right(kKeep);
}

void OltLink::loginDone()
{
    m_loginTimer.stop();
    m_login = Login::None;
    // After the login, received chunks are no longer scanned or stored.
    m_loginTail.clear();
    // The stored values log in after all.
    m_refused.clear();
    deliver([this] { Q_EMIT loggedIn(); });
}

void OltLink::deliver(std::function<void()> event)
{
    // With a hold set, the event waits its turn among held events; without one, it runs at once.
    if (m_hold)
        m_hold->deliver(this, std::move(event));
    else
        event();
}

} // namespace olt::connection

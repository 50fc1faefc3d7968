/*
 * Runs the simulated OLT. The constructor loads the scenario into one shared Device, falling back
 * to an empty standard chassis, and schedules the scenario's timed autofinds. Each accepted
 * Telnet-port socket is wrapped in an OutputPacer, and each SSH connection gets a CliSession once
 * its shell opens; each session reaches its transport through a Sink of write, pause, close and
 * abort callbacks. Every connection appends its raw input to its own slot in m_inputs. A
 * systemRestart from any session sends the timeout notice to every open session.
 */
#include "sim/Simulator.h"

#include "sim/CliSession.h"
#include "sim/OutputPacer.h"
#include "sim/Scenario.h"
#include "sim/SshConnection.h"
#include "sim/SshServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace olt::sim {

Simulator::Simulator(SimOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    QList<Scenario::TimedAutofind> later;
    // On failure the error text stays in m_scenarioError, and whatever the scenario had already
    // applied is cleared before the bare standard frame is set up.
    if (!Scenario::load(m_options.scenario, m_device, later, &m_scenarioError)) {
        m_device.clear();
        m_device.setStandardChassis();
    }
    // Terminals that are plugged in while the demo runs
    for (const auto &timed : later) {
        // The entry is copied into the lambda, so it outlives the list; at=30 fires after 30000
        // ms.
        const SimAutofind entry = timed.entry;
        QTimer::singleShot(timed.atSeconds * 1000, this, [this, entry] {
            // A terminal that was registered in the meantime is not listed again as autofound: by
            // MAC for EPON, by serial number otherwise.
            const bool registered = entry.epon ? m_device.findByMac(entry.mac) != nullptr
                                               : m_device.findBySn(entry.sn) != nullptr;
            if (!registered)
                m_device.addAutofind(entry);
        });
    }
    connect(&m_server, &QTcpServer::newConnection, this, &Simulator::onNewConnection);
}

Simulator::~Simulator()
{
    // Sessions go before the device they work on.
    const auto sockets = findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly);
    // Members such as m_device are destroyed before QObject's destructor deletes children, so
    // sockets and SSH connections, and the sessions parented to them, are deleted here first.
    // Disconnecting them from this object first keeps signals such as disconnected away from the
    // handlers below.
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
    const auto connections = findChildren<SshConnection *>(Qt::FindDirectChildrenOnly);
    for (SshConnection *connection : connections) {
        connection->disconnect(this);
        delete connection;
    }
}

bool Simulator::listenSsh(quint16 port, const QString &hostKeyFile, QString *error)
{
    // One SshServer is created on the first call and reused; the host key is loaded again on every
    // call.
    if (!m_ssh) {
        m_ssh = new SshServer(this);
        m_ssh->onConnection = [this](qintptr socket, ssh_bind_struct *bind) {
            onSshConnection(socket, bind);
        };
    }
    if (!m_ssh->loadHostKey(hostKeyFile, error))
        return false;
    if (!m_ssh->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = m_ssh->errorString();
        return false;
    }
    return true;
}

quint16 Simulator::sshPort() const
{
    return m_ssh ? m_ssh->serverPort() : 0;
}

bool Simulator::changeHostKey(QString *error)
{
    // Returns false when listenSsh has never created the SSH server.
    return m_ssh && m_ssh->replaceHostKey(error);
}

int Simulator::addInput()
{
    // The returned index stays valid because entries are never removed, so a closed connection
    // keeps its input.
    m_inputs.append(QByteArray());
    return int(m_inputs.size() - 1);
}

void Simulator::onSshConnection(qintptr socket, ssh_bind_struct *bind)
{
    auto *connection = new SshConnection(bind, socket, m_options.user, m_options.password,
                                         m_options.sshKeyboardInteractive, this);
    connect(connection, &SshConnection::authAttempt, this,
            [this](const QString &method, const QString &user, bool accepted) {
                // A "none" attempt is always refused by the connection, so its entry carries no
                // accepted or rejected suffix.
                QString entry = method + QLatin1Char(' ') + user;
                if (method != QStringLiteral("none"))
                    entry += accepted ? QStringLiteral(" accepted") : QStringLiteral(" rejected");
                m_sshAuthLog.append(entry);
            });
    connect(connection, &SshConnection::shellOpened, this, [this, connection] {
        CliSession::Sink sink;
        // The login belongs to SSH here: no pauses, no chunking faults.
        sink.write = [connection](const QByteArray &bytes, bool) { connection->write(bytes); };
        sink.pause = [](int) {};
        sink.close = [connection] { connection->closeWhenDone(); };
        sink.abort = [connection] { connection->abort(); };
        // The session is a child of the connection, so it is deleted when the connection is.
        auto *session = new CliSession(m_device, m_options, sink, connection);
        m_sessions.append(session);
        const int input = addInput();
        // With the session as context, this link goes away once the session is deleted.
        connect(connection, &SshConnection::input, session,
                [this, session, input](const QByteArray &bytes) {
                    m_inputs[input] += bytes;
                    session->receive(bytes);
                });
        connect(session, &CliSession::systemRestart, this, [this] {
            for (const auto &s : std::as_const(m_sessions))
                if (s && !s->isClosed())
                    s->sendTimeoutNotice();
        });
        // SSH has already checked the user, so the session starts without asking for a CLI login.
        session->startAuthenticated(m_options.user);
        Q_EMIT sessionOpened();
    });
    connect(connection, &SshConnection::finished, this, [this, connection] {
        // sessionClosed pairs with sessionOpened, which is emitted only once a shell has opened.
        const bool hadShell = connection->isShellOpen();
        connection->deleteLater();
        if (hadShell)
            Q_EMIT sessionClosed();
    });
}

bool Simulator::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 Simulator::port() const
{
    return m_server.serverPort();
}

int Simulator::sessionCount() const
{
    int n = 0;
    // Pointers go null once their socket or connection, and with it the session, is deleted.
    for (const auto &s : m_sessions)
        if (s && !s->isClosed())
            ++n;
    return n;
}

void Simulator::sendTimeoutNoticeNow()
{
    for (const auto &s : std::as_const(m_sessions))
        if (s)
            s->sendTimeoutNotice();
}

void Simulator::dropConnections()
{
    // The search is recursive. Aborting a connected socket emits disconnected, so the usual
    // cleanup in onNewConnection runs.
    const auto sockets = findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->abort();
    const auto connections = findChildren<SshConnection *>();
    for (SshConnection *connection : connections)
        connection->abort();
}

void Simulator::onNewConnection()
{
    // Takes every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The socket is parented here so that the destructor and dropConnections find it.
        socket->setParent(this);
        // Disables Nagle coalescing, so small writes such as prompts leave at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The pacer is a child of the socket and is deleted with it.
        auto *pacer = new OutputPacer(socket, m_options, socket);
        CliSession::Sink sink;
        sink.write = [pacer](const QByteArray &bytes, bool faults) { pacer->write(bytes, faults); };
        sink.pause = [pacer](int ms) { pacer->pause(ms); };
        sink.close = [pacer] { pacer->closeWhenDone(); };
        sink.abort = [pacer] { pacer->abortWhenDone(); };
        auto *session = new CliSession(m_device, m_options, sink, socket);
        m_sessions.append(session);
        const int input = addInput();
        connect(socket, &QTcpSocket::readyRead, session, [this, socket, session, input] {
            const QByteArray bytes = socket->readAll();
            m_inputs[input] += bytes;
            session->receive(bytes);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // This socket's session is still alive here, as a child of the socket. Only entries
            // from connections whose sockets were already deleted are pruned now.
            m_sessions.removeIf([](const QPointer<CliSession> &s) { return s.isNull(); });
            socket->deleteLater();
            Q_EMIT sessionClosed();
        });
        connect(session, &CliSession::systemRestart, this, [this] {
            // A restarting system drops every other session too.
            for (const auto &s : std::as_const(m_sessions))
                if (s && !s->isClosed())
                    s->sendTimeoutNotice();
        });
        // A Telnet session starts with the CLI's own login prompt.
        session->start();
        Q_EMIT sessionOpened();
    }
}

} // namespace olt::sim

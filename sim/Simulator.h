#pragma once

#include "sim/Device.h"
#include "sim/SimOptions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>

struct ssh_bind_struct;

namespace olt::sim {

class CliSession;
class SshServer;

// The simulated OLT: a Telnet-port server and an SSH-port server on
// 127.0.0.1, one CLI session per connection, all over one device.
class Simulator : public QObject
{
    Q_OBJECT
public:
    explicit Simulator(SimOptions options = {}, QObject *parent = nullptr);
    ~Simulator() override;

    bool listen(quint16 port = 0); // 127.0.0.1 only; 0 picks a free port
    quint16 port() const;
    // The SSH port beside (or instead of) Telnet, with the private host key
    // in hostKeyFile; the login is SSH password authentication.
    bool listenSsh(quint16 port, const QString &hostKeyFile, QString *error = nullptr);
    quint16 sshPort() const;
    // Every SSH authentication attempt, in order: "none root",
    // "password root accepted", "password root rejected" (or
    // "keyboard-interactive root ...").
    const QStringList &sshAuthLog() const { return m_sshAuthLog; }
    Device &device() { return m_device; }
    const SimOptions &options() const { return m_options; }
    // Set when the scenario could not be loaded (the device is then the empty standard frame).
    QString scenarioError() const { return m_scenarioError; }
    int sessionCount() const;
    // Everything each client sent, byte for byte and in order, Telnet
    // commands included: one entry per connection, in the order they were
    // accepted. A closed connection keeps its entry.
    const QList<QByteArray> &sessionInputs() const { return m_inputs; }

    // Faults on demand
    void sendTimeoutNoticeNow();
    void dropConnections();
    // Presents a new host key of the same type to the next SSH connections.
    bool changeHostKey(QString *error = nullptr);

Q_SIGNALS:
    void sessionOpened();
    void sessionClosed();

private:
    void onNewConnection();
    void onSshConnection(qintptr socket, ssh_bind_struct *bind);
    int addInput();

    SimOptions m_options;
    Device m_device;
    QTcpServer m_server;
    QList<QPointer<CliSession>> m_sessions;
    QString m_scenarioError;
    QList<QByteArray> m_inputs;
    SshServer *m_ssh = nullptr;
    QStringList m_sshAuthLog;
};

} // namespace olt::sim

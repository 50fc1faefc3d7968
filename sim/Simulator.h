#pragma once

#include "sim/Device.h"
#include "sim/SimOptions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

namespace olt::sim {

class CliSession;

// The simulated OLT: a Telnet-port server on 127.0.0.1, one CLI session per
// connection, all over one device.
class Simulator : public QObject
{
    Q_OBJECT
public:
    explicit Simulator(SimOptions options = {}, QObject *parent = nullptr);
    ~Simulator() override;

    bool listen(quint16 port = 0); // 127.0.0.1 only; 0 picks a free port
    quint16 port() const;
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

Q_SIGNALS:
    void sessionOpened();
    void sessionClosed();

private:
    void onNewConnection();

    SimOptions m_options;
    Device m_device;
    QTcpServer m_server;
    QList<QPointer<CliSession>> m_sessions;
    QString m_scenarioError;
    QList<QByteArray> m_inputs;
};

} // namespace olt::sim

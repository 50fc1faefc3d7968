#pragma once

#include "base/Channel.h"
#include "connection/Connector.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace olt::base {
class EventHold;
class Settings;
} // namespace olt::base

namespace olt::connection {

// The one OLT socket: connects from the stored address, sends one script per
// write and hands every received chunk on as it arrives, or, while a modal
// box holds events back, when the box has closed. Its connect and disconnect
// notices keep their place among the chunks.
class OltLink : public QObject, public base::IChannel, public IConnector
{
    Q_OBJECT
public:
    explicit OltLink(const base::Settings &settings, QObject *parent = nullptr);
    ~OltLink() override;

    // Connect: reads "IP地址" and "端口" and blocks until the attempt ends.
    bool connectToOlt() override;
    void requestConnect() override;
    bool send(const QString &script) override;

    // "登录超时" in seconds: how long a new connection waits for the user-name
    // prompt. Missing, not a number or not above zero means 20.
    static int loginTimeoutMs(const base::Settings &settings);
    const QTimer &loginTimer() const { return m_loginTimer; }
    // The hold the received chunks and notices defer to; none by default.
    void setEventHold(base::EventHold *hold) { m_hold = hold; }

Q_SIGNALS:
    void chunkReceived(const QByteArray &chunk);
    void connected();
    void disconnected();
    // No user-name prompt within the login time-out; the link was closed.
    void loginPromptMissing();

private:
    void onReadyRead();
    void onLoginTimeout();
    void deliver(std::function<void()> event);

    const base::Settings &m_settings;
    QTcpSocket *m_socket;
    bool m_connectRequested = false;
    QTimer m_loginTimer;
    QByteArray m_promptTail; // end of the previous chunk, for a cut prompt
    base::EventHold *m_hold = nullptr;
};

} // namespace olt::connection

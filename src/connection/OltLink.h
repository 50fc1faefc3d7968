#pragma once

#include "base/Channel.h"
#include "connection/Connector.h"
#include "connection/SshTexts.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace olt::base {
class EventHold;
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::connection {

class SshShell;

// The one OLT socket: connects from the stored address, sends one script per
// write and hands every received chunk on as it arrives, or, while a modal
// box holds events back, when the box has closed. Its connect and disconnect
// notices keep their place among the chunks. "协议" = "SSH" carries the same
// conversation over an SSH shell instead, which logs in before the CLI speaks.
class OltLink : public QObject, public base::IChannel, public IConnector
{
    Q_OBJECT
public:
    // The questions ask the operator about an unknown SSH host key; without
    // them such a key is refused.
    explicit OltLink(const base::Settings &settings, base::IQuestions *questions = nullptr,
                     QObject *parent = nullptr);
    ~OltLink() override;

    // Connect: reads "IP地址" and "端口" and blocks until the attempt ends.
    // Over SSH it reads "SSH端口" and only starts the attempt: the shell opens
    // (connected()) or the attempt fails (failed()) later.
    bool connectToOlt() override;
    void requestConnect() override;
    bool send(const QString &script) override;

    // "登录超时" in seconds: how long a new connection waits for the user-name
    // prompt. Missing, not a number or not above zero means 20.
    static int loginTimeoutMs(const base::Settings &settings);
    // "协议" is "SSH".
    static bool usesSsh(const base::Settings &settings);
    const QTimer &loginTimer() const { return m_loginTimer; }
    // The hold the received chunks and notices defer to; none by default.
    void setEventHold(base::EventHold *hold) { m_hold = hold; }

Q_SIGNALS:
    void chunkReceived(const QByteArray &chunk);
    void connected();
    void disconnected();
    // No user-name prompt (over SSH: no CLI prompt) within the login
    // time-out; the link was closed.
    void loginPromptMissing();
    // An SSH attempt or shell failed: a short text for the status bar and a
    // line for the console pane.
    void failed(const QString &status, const QString &console);

private:
    bool connectNow(bool attended);
    bool connectSsh(bool attended);
    void onSshOpened();
    void onSshReceived(const QByteArray &chunk);
    void onSshFailed(ssh::Failure failure, const QString &text);
    void onReadyRead();
    void onLoginTimeout();
    void deliver(std::function<void()> event);

    const base::Settings &m_settings;
    QTcpSocket *m_socket;
    bool m_connectRequested = false;
    QTimer m_loginTimer;
    QByteArray m_promptTail; // end of the previous chunk, for a cut prompt
    base::EventHold *m_hold = nullptr;
    SshShell *m_ssh;
    QByteArray m_sshTail; // end of the received text, for the CLI prompt
};

} // namespace olt::connection

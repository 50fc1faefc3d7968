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

class SocketConnect;
class SshShell;

// The one OLT socket: connects from the stored address, sends one script per
// write and hands every received chunk on as it arrives, or, while a modal
// box holds events back, when the box has closed. Its connect and disconnect
// notices keep their place among the chunks. "协议" = "SSH" carries the same
// conversation over an SSH shell instead, which logs in before the CLI speaks.
// A login refused for its password is not tried again by anything but the
// operator's own connect until the stored address, port, user or password
// changes.
class OltLink : public QObject, public base::IChannel, public IConnector
{
    Q_OBJECT
public:
    // The questions ask the operator about an unknown SSH host key; without
    // them such a key is refused.
    explicit OltLink(const base::Settings &settings, base::IQuestions *questions = nullptr,
                     QObject *parent = nullptr);
    ~OltLink() override;

    // Connect: reads "IP地址" and "端口" (over SSH "SSH端口") and starts the
    // attempt; connected() or, over Telnet, connectFailed() (over SSH
    // failed()) follows. False when no attempt could start.
    bool connectToOlt() override;
    void requestConnect() override;
    bool connectThen(std::function<void()> then) override;
    [[nodiscard]] bool send(const QString &script) override;

    // "登录超时" in seconds: how long a new connection may take from its
    // start to the configuration prompt after the login. Missing, not a
    // number or not above zero means 20.
    static int loginTimeoutMs(const base::Settings &settings);
    // "协议" is "SSH".
    static bool usesSsh(const base::Settings &settings);
    // "address:port" of the OLT, the port of the transport in use.
    static QString peerAddress(const base::Settings &settings);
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
    // The prompt came, but not the configuration prompt after the login,
    // within the login time-out; the link was closed.
    void loginIncomplete();
    // The configuration prompt after the login came: the CLI takes commands.
    void loggedIn();
    // A Telnet connect attempt was refused or timed out.
    void connectFailed();
    // An SSH attempt or shell failed: a short text for the status bar and a
    // line for the console pane.
    void failed(const QString &status, const QString &console);

private:
    enum class Login { None, AwaitPrompt, AwaitConfig };

    bool connectNow(bool attended, std::function<void()> then = {});
    bool connectTelnet();
    bool connectSsh(bool attended);
    // The stored values a login depends on, as one text.
    QString loginIdentity() const;
    void onTelnetConnected();
    void onTelnetFailed();
    void onSshOpened();
    void onSshReceived(const QByteArray &chunk);
    void onSshFailed(ssh::Failure failure, const QString &text);
    void onReadyRead();
    // Follows the login through the received text; stops the timer at the
    // configuration prompt.
    void followLogin(const QByteArray &chunk);
    void loginDone();
    void onLoginTimeout();
    void runThen();
    void deliver(std::function<void()> event);

    const base::Settings &m_settings;
    QTcpSocket *m_socket;
    SocketConnect *m_connect;
    bool m_connectRequested = false;
    QTimer m_loginTimer;
    Login m_login = Login::None;
    QByteArray m_loginTail; // end of the received text, for a prompt cut in pieces
    QString m_attempt;      // loginIdentity() of the attempt or connection
    QString m_refused;      // loginIdentity() whose password was refused
    std::function<void()> m_then;
    base::EventHold *m_hold = nullptr;
    SshShell *m_ssh;
};

} // namespace olt::connection

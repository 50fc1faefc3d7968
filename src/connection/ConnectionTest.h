#pragma once

#include "connection/SshTexts.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace olt::base {
class IQuestions;
}

namespace olt::connection {

class SocketConnect;
class SshShell;

// The settings window's "测试连接": its own socket, the typed (not the stored)
// values, and reactions only to the login texts, each a whole chunk or
// consecutive chunks that together are exactly that text. A test ends with
// one message: its result, a failure, or that it ran out of time.
class ConnectionTest : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionTest(base::IQuestions &questions, QObject *parent = nullptr);
    ~ConnectionTest() override;

    // How long a test may take from the connection to its result: the login
    // time-out ("登录超时"); 20 s unless set.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // Starts the test; false when it could not start (the error was shown).
    // Any test under way is dropped.
    bool start(const QString &address, const QString &portText, const QString &user,
               const QString &password);

    // The same over SSH: success is the SSH login followed by the CLI prompt.
    bool startSsh(const QString &address, const QString &portText, const QString &user,
                  const QString &password, const QString &knownHostsFile);

    bool running() const { return m_running; }

    // What to send in answer to one chunk (empty: nothing). Messages are
    // shown through the questions.
    QByteArray react(const QByteArray &chunk);

Q_SIGNALS:
    // Emitted before the message that ends a test is shown.
    void runningChanged(bool running);

private:
    void reset();
    void setRunning(bool running);
    // Ends the test and shows its error.
    void fail(const QString &text);
    void onConnected();
    void onReadyRead();
    void onClosed();
    void onTimeout();
    void onSshReceived(const QByteArray &chunk);
    void onSshFailed(ssh::Failure failure, const QString &text);
    QString seconds() const;

    base::IQuestions &m_questions;
    QTcpSocket *m_socket;
    SocketConnect *m_connect;
    SshShell *m_ssh;
    QTimer m_timer;
    int m_timeoutMs = 20000;
    bool m_running = false;
    bool m_prompted = false; // the credentials went out (over SSH: the shell is open)
    QByteArray m_pieces;     // chunks so far that begin a login text
    QByteArray m_sshTail;
    QString m_user;
    QString m_password;
};

} // namespace olt::connection

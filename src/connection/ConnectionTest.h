#pragma once

#include "connection/SshTexts.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace olt::base {
class IQuestions;
}

namespace olt::connection {

class SshShell;

// The settings window's "测试连接": its own socket, the typed (not the stored)
// values, and reactions only to chunks that are exactly one of the login texts.
class ConnectionTest : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionTest(base::IQuestions &questions, QObject *parent = nullptr);
    ~ConnectionTest() override;

    // Returns the connect result; on failure the error message was shown.
    bool start(const QString &address, const QString &portText, const QString &user,
               const QString &password);

    // The same over SSH: success is the SSH login followed by the CLI prompt.
    // Returns whether the attempt started; its end is shown as a message.
    bool startSsh(const QString &address, const QString &portText, const QString &user,
                  const QString &password, const QString &knownHostsFile);

    // What to send in answer to one whole chunk (empty: nothing). Messages
    // are shown through the questions.
    QByteArray react(const QByteArray &chunk);

private:
    void onReadyRead();
    void onSshReceived(const QByteArray &chunk);
    void onSshFailed(ssh::Failure failure, const QString &text);

    base::IQuestions &m_questions;
    QTcpSocket *m_socket;
    SshShell *m_ssh;
    QByteArray m_sshTail;
    bool m_sshAnswered = false;
    QString m_user;
    QString m_password;
};

} // namespace olt::connection

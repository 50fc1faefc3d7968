#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace olt::base {
class IQuestions;
}

namespace olt::connection {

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

    // What to send in answer to one whole chunk (empty: nothing). Messages
    // are shown through the questions.
    QByteArray react(const QByteArray &chunk);

private:
    void onReadyRead();

    base::IQuestions &m_questions;
    QTcpSocket *m_socket;
    QString m_user;
    QString m_password;
};

} // namespace olt::connection

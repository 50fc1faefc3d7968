#include "connection/ConnectionTest.h"

#include "base/Gbk.h"
#include "base/Questions.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"

#include <QTcpSocket>

namespace olt::connection {

ConnectionTest::ConnectionTest(base::IQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_questions(questions)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionTest::onReadyRead);
}

ConnectionTest::~ConnectionTest() = default;

bool ConnectionTest::start(const QString &address, const QString &portText, const QString &user,
                           const QString &password)
{
    m_user = user;
    m_password = password;
    if (!connectBlocking(*m_socket, address, portText)) {
        m_questions.error(QStringLiteral("IP地址或端口不正确！"));
        return false;
    }
    return true;
}

QByteArray ConnectionTest::react(const QByteArray &chunk)
{
    if (chunk == login::kUserNamePrompt)
        return base::toGbk(m_user + QStringLiteral("\r\n") + m_password +
                           QStringLiteral("\r\n\r\n\r\n\r\n"));
    if (chunk == login::kDeviceBanner) {
        m_questions.information(QStringLiteral("测试连接成功！"));
        return QByteArrayLiteral("quit\r\ny\r\n\r\n\r\n");
    }
    if (chunk == login::kLoginFailure)
        m_questions.error(login::kRejectedText);
    return {};
}

void ConnectionTest::onReadyRead()
{
    const QByteArray chunk = m_socket->readAll();
    const QByteArray answer = react(chunk);
    if (!answer.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(answer);
}

} // namespace olt::connection

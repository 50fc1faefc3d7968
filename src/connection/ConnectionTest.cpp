#include "connection/ConnectionTest.h"

#include "base/Gbk.h"
#include "base/Questions.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"
#include "connection/SshShell.h"

#include <QTcpSocket>

namespace olt::connection {

ConnectionTest::ConnectionTest(base::IQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_questions(questions)
    , m_socket(new QTcpSocket(this))
    , m_ssh(new SshShell(&questions, this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionTest::onReadyRead);
    connect(m_ssh, &SshShell::received, this, &ConnectionTest::onSshReceived);
    connect(m_ssh, &SshShell::failed, this, &ConnectionTest::onSshFailed);
}

ConnectionTest::~ConnectionTest() = default;

bool ConnectionTest::start(const QString &address, const QString &portText, const QString &user,
                           const QString &password)
{
    m_user = user;
    m_password = password;
    m_ssh->close();
    if (!connectBlocking(*m_socket, address, portText)) {
        m_questions.error(QStringLiteral("IP地址或端口不正确！"));
        return false;
    }
    return true;
}

bool ConnectionTest::startSsh(const QString &address, const QString &portText, const QString &user,
                              const QString &password, const QString &knownHostsFile)
{
    m_socket->abort();
    m_sshTail.clear();
    m_sshAnswered = false;
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    SshShell::Target target;
    target.host = address.trimmed();
    target.port = ok && port <= 65535 ? quint16(port) : 0;
    target.user = user;
    target.password = password;
    target.knownHostsFile = knownHostsFile;
    return m_ssh->open(target);
}

void ConnectionTest::onSshReceived(const QByteArray &chunk)
{
    if (m_sshAnswered)
        return;
    m_sshTail = (m_sshTail + chunk).right(64);
    if (!SshShell::endsAtPrompt(m_sshTail))
        return;
    m_sshAnswered = true;
    m_ssh->write(QByteArrayLiteral("quit\r\ny\r\n\r\n\r\n"));
    m_questions.information(QStringLiteral("测试连接成功！"));
}

void ConnectionTest::onSshFailed(ssh::Failure failure, const QString &text)
{
    switch (failure) {
    case ssh::Failure::Connect:
        m_questions.error(QStringLiteral("IP地址或端口不正确！") + QLatin1Char('\n') + text);
        return;
    case ssh::Failure::Rejected:
        m_questions.error(login::kRejectedText);
        return;
    default:
        m_questions.error(text);
        return;
    }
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

/*
 * Tests a connection with its own TCP socket or SSH shell. Over Telnet, react matches the incoming
 * bytes against three login texts: it answers the user-name prompt with the credentials, the
 * banner with a logout, and the failure text with an error. Over SSH the test succeeds once the
 * last bytes received end at a CLI prompt. Every handler checks m_running, so events after the
 * result, the time-out or a failure are ignored. The single-shot timer starts only when the
 * connection or shell is up.
 */
#include "connection/ConnectionTest.h"

#include "base/Gbk.h"
#include "base/Questions.h"
#include "connection/CliPrompt.h"
#include "connection/LoginTexts.h"
#include "connection/SocketConnect.h"
#include "connection/SshShell.h"

#include <QTcpSocket>

namespace olt::connection {

namespace {

const QString kBadAddressText = QStringLiteral("IP地址或端口不正确！");
const QString kSuccessText = QStringLiteral("测试连接成功！");
const QByteArray kLogout = QByteArrayLiteral("quit\r\ny\r\n\r\n\r\n");

} // namespace

// The socket, SocketConnect and SshShell all have this object as parent and are destroyed with it.
ConnectionTest::ConnectionTest(base::IQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_questions(questions)
    , m_socket(new QTcpSocket(this))
    , m_connect(new SocketConnect(*m_socket, this))
    , m_ssh(new SshShell(&questions, this))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionTest::onTimeout);
    connect(m_connect, &SocketConnect::succeeded, this, &ConnectionTest::onConnected);
    connect(m_connect, &SocketConnect::failed, this, [this] { fail(kBadAddressText); });
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionTest::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &ConnectionTest::onClosed);
    connect(m_ssh, &SshShell::opened, this, &ConnectionTest::onConnected);
    connect(m_ssh, &SshShell::received, this, &ConnectionTest::onSshReceived);
    connect(m_ssh, &SshShell::failed, this, &ConnectionTest::onSshFailed);
    connect(m_ssh, &SshShell::closed, this, &ConnectionTest::onClosed);
}

ConnectionTest::~ConnectionTest() = default;

void ConnectionTest::reset()
{
    // A test dropped here says nothing: the new one takes its place.
    setRunning(false);
    // running is already false here, so any closed or disconnected signal these calls raise passes
    // without a message.
    m_ssh->close();
    m_connect->cancel();
    m_socket->abort();
    m_pieces.clear();
    m_sshTail.clear();
    m_prompted = false;
}

void ConnectionTest::setRunning(bool running)
{
    // The timer is stopped on every call with false, while runningChanged is emitted only when the
    // state really changes.
    if (!running)
        m_timer.stop();
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}

void ConnectionTest::fail(const QString &text)
{
    setRunning(false);
    m_questions.error(text);
}

bool ConnectionTest::start(const QString &address, const QString &portText, const QString &user,
                           const QString &password)
{
    reset();
    m_user = user;
    m_password = password;
    // Running before the attempt: a refused port may be told from inside it.
    setRunning(true);
    if (!m_connect->start(address, portText)) {
        fail(kBadAddressText);
        return false;
    }
    return true;
}

bool ConnectionTest::startSsh(const QString &address, const QString &portText, const QString &user,
                              const QString &password, const QString &knownHostsFile)
{
    reset();
    bool ok = false;
    // A port that is not a number or is above 65535 becomes 0.
    const uint port = portText.trimmed().toUInt(&ok);
    SshShell::Target target;
    target.host = address.trimmed();
    target.port = ok && port <= 65535 ? quint16(port) : 0;
    target.user = user;
    target.password = password;
    target.knownHostsFile = knownHostsFile;
    // Running before the attempt: a failure may be told from inside it.
    setRunning(true);
    return m_ssh->open(target);
}

QString ConnectionTest::seconds() const
{
    // The time-out in seconds for the messages: 20000 ms gives "20" and 1500 ms gives "1.5".
    return QString::number(m_timeoutMs / 1000.0);
}

void ConnectionTest::onConnected()
{
    // Over SSH the shell is open: the login itself is done.
    m_prompted = m_ssh->isOpen();
    m_timer.start(m_timeoutMs);
}

void ConnectionTest::onTimeout()
{
    if (!m_running)
        return;
    QString text;
    // The SSH check comes first; otherwise m_prompted tells whether the credentials had gone out,
    // which picks one of the two remaining messages.
    if (m_ssh->isBusy())
        text = QStringLiteral("测试连接失败：SSH已登录，%1秒内未收到OLT的命令行提示，连接已断开。");
    else if (m_prompted)
        text = QStringLiteral("测试连接失败：已发送帐号和密码，%1秒内未收到登录结果，连接已断开。");
    else
        text = QStringLiteral("测试连接失败：连接后%1秒内未收到OLT的登录提示，连接已断开。");
    // Over before the connection goes, so that its end is not told as well.
    setRunning(false);
    m_ssh->close();
    m_socket->abort();
    m_questions.error(text.arg(seconds()));
}

void ConnectionTest::onClosed()
{
    if (m_running)
        fail(QStringLiteral("测试连接失败：未得到登录结果，连接已被OLT断开。"));
}

void ConnectionTest::onSshReceived(const QByteArray &chunk)
{
    if (!m_running)
        return;
    // Only the last 64 bytes are kept: enough for a prompt line split across chunks, without
    // growing with the output.
    m_sshTail = (m_sshTail + chunk).right(64);
    if (!CliPrompt::endsAtPrompt(m_sshTail))
        return;
    setRunning(false);
    // The logout is written after running was cleared, so the shell closing afterwards is not
    // reported as a failure.
    m_ssh->write(kLogout);
    m_questions.information(kSuccessText);
}

// A connect failure puts the address message before the detail, a rejection uses the shared login
// message, and any other failure shows its own text.
void ConnectionTest::onSshFailed(ssh::Failure failure, const QString &text)
{
    switch (failure) {
    case ssh::Failure::Connect:
        fail(kBadAddressText + QLatin1Char('\n') + text);
        return;
    case ssh::Failure::Rejected:
        fail(login::kRejectedText);
        return;
    default:
        fail(text);
        return;
    }
}

QByteArray ConnectionTest::react(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return {};
    // Held bytes are joined with this chunk; a login text counts only when its pieces arrive in
    // order with nothing else between them.
    const QByteArray pieces = m_pieces + chunk;
    m_pieces.clear();
    if (pieces == login::kUserNamePrompt) {
        m_prompted = true;
        return base::toGbk(m_user + QStringLiteral("\r\n") + m_password +
                           QStringLiteral("\r\n\r\n\r\n\r\n"));
    }
    if (pieces == login::kDeviceBanner) {
        setRunning(false);
        m_questions.information(kSuccessText);
        return kLogout;
    }
    if (pieces == login::kLoginFailure) {
        fail(login::kRejectedText);
        return {};
    }
    // Bytes that are still a prefix of any login text are held for the next chunk.
    for (const QByteArray *text :
         {&login::kUserNamePrompt, &login::kDeviceBanner, &login::kLoginFailure}) {
        if (text->startsWith(pieces)) {
            m_pieces = pieces; // the rest of the text is still to come
            return {};
        }
    }
    // What came before was not a login text after all; this chunk may begin one.
    return pieces.size() > chunk.size() ? react(chunk) : QByteArray();
}

void ConnectionTest::onReadyRead()
{
    // The socket is read even when the test is over, so unread bytes do not pile up.
    const QByteArray chunk = m_socket->readAll();
    if (!m_running)
        return;
    const QByteArray answer = react(chunk);
    // An answer is written only while the socket is still connected.
    if (!answer.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(answer);
    // A refused login is not tried again: the test is over.
    if (!m_running && answer.isEmpty())
        m_socket->disconnectFromHost();
}

} // namespace olt::connection

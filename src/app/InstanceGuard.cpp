#include "app/InstanceGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace olt::app {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

InstanceGuard::InstanceGuard(const QString &programDirectory, QObject *parent)
    : QObject(parent)
    , m_name(serverName(programDirectory))
{
}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::serverName(const QString &programDirectory)
{
    QString canonical = QFileInfo(programDirectory).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(programDirectory).absolutePath());
#ifdef Q_OS_WIN
    canonical = canonical.toLower();
#endif
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("Quorvel标识-") + QString::fromLatin1(hash);
}

bool InstanceGuard::claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(1000)) {
            probe.write(kActivate);
            probe.waitForBytesWritten(1000);
            // The first copy hangs up once it has read the request: a request
            // left in a pipe closed at once may never be read. Events go on
            // meanwhile, so a first copy in this very thread is served too.
            QElapsedTimer waited;
            waited.start();
            while (probe.state() == QLocalSocket::ConnectedState && waited.elapsed() < 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                probe.waitForDisconnected(20);
            }
            probe.disconnectFromServer();
            return false;
        }
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceGuard::onNewConnection);
    if (!m_server->listen(m_name)) {
        // Nobody answered, so the name is left over from a copy that crashed.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    return true;
}

void InstanceGuard::onNewConnection()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        const auto read = [this, peer] {
            if (!peer->readAll().contains(kActivate))
                return;
            Q_EMIT activationRequested();
            peer->disconnectFromServer();
        };
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, read);
        // A named pipe may hold the request already, the copy that sent it gone.
        if (peer->bytesAvailable() > 0)
            read();
    }
}

} // namespace olt::app

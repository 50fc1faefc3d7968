#pragma once

#include <QString>
#include <QTcpServer>

#include <functional>

struct ssh_bind_struct;

namespace olt::sim {

class SshConnection;

// The simulator's SSH port on 127.0.0.1: Qt accepts the connections, libssh
// (one ssh_bind holding the host key) speaks SSH on them.
class SshServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit SshServer(QObject *parent = nullptr);
    ~SshServer() override;

    // Loads the private host key (OpenSSH or PEM file, no passphrase).
    bool loadHostKey(const QString &file, QString *error);
    // Presents a newly made key of the same type from now on: the key-change fault.
    bool replaceHostKey(QString *error);

    // Called for each new connection; the callee owns it.
    std::function<void(qintptr socket, ssh_bind_struct *bind)> onConnection;

protected:
    void incomingConnection(qintptr socket) override;

private:
    ssh_bind_struct *m_bind;
    int m_keyType = 0; // enum ssh_keytypes_e of the loaded key
};

} // namespace olt::sim

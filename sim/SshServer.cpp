/*
 * Accepts TCP connections on the simulator's SSH port and hands each raw descriptor, with one
 * shared libssh bind, to the onConnection callback. The bind carries the host key: loadHostKey
 * sets it from a file, and replaceHostKey swaps in a freshly generated key of the same type.
 * replaceHostKey uses the type recorded by loadHostKey, so it is meant to follow a successful
 * load.
 */
#include "sim/SshServer.h"

#include "base/Platform.h"

#include <libssh/libssh.h>
#include <libssh/server.h>

namespace olt::sim {

SshServer::SshServer(QObject *parent)
    : QTcpServer(parent)
    , m_bind(ssh_bind_new())
{
    const bool no = false;
    // The simulator's own settings only, not the machine's sshd configuration.
    ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_PROCESS_CONFIG, &no);
}

SshServer::~SshServer()
{
    close();
    ssh_bind_free(m_bind);
}

bool SshServer::loadHostKey(const QString &file, QString *error)
{
    ssh_key key = nullptr;
    if (ssh_pki_import_privkey_file(base::narrowFileName(file).constData(), nullptr, nullptr,
                                    nullptr, &key) != SSH_OK) {
        if (error)
            *error = QStringLiteral("cannot read the host key %1").arg(file);
        return false;
    }
    m_keyType = ssh_key_type(key);
    // The bind takes the key over.
    if (ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_IMPORT_KEY, key) != SSH_OK) {
        ssh_key_free(key);
        if (error)
            *error = QStringLiteral("libssh refused the host key %1").arg(file);
        return false;
    }
    return true;
}

bool SshServer::replaceHostKey(QString *error)
{
    // Example: a loaded RSA key gives 2048 bits. A type outside the four listed keeps bits at 0
    // and passes 0 to ssh_pki_generate.
    const auto type = ssh_keytypes_e(m_keyType);
    int bits = 0;
    if (type == SSH_KEYTYPE_RSA)
        bits = 2048;
    else if (type == SSH_KEYTYPE_ECDSA_P256)
        bits = 256;
    else if (type == SSH_KEYTYPE_ECDSA_P384)
        bits = 384;
    else if (type == SSH_KEYTYPE_ECDSA_P521)
        bits = 521;
    ssh_key key = nullptr;
    if (ssh_pki_generate(type, bits, &key) != SSH_OK ||
        ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_IMPORT_KEY, key) != SSH_OK) {
        ssh_key_free(key);
        if (error)
            *error = QStringLiteral("cannot make a new host key");
        return false;
    }
    return true;
}

// No QTcpSocket is made, so the descriptor stays free for libssh and nothing enters the
// pending-connection queue.
void SshServer::incomingConnection(qintptr socket)
{
    if (onConnection)
        onConnection(socket, m_bind);
}

} // namespace olt::sim

/*
 * Generates a fresh Ed25519 key with libssh and exports it to a private key file with no
 * passphrase.
 */
#include "support/SshKeys.h"

#include <libssh/libssh.h>

namespace olt::test {

bool writeHostKey(const QString &file)
{
    ssh_key key = nullptr;
    if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK)
        return false;
    const bool written = ssh_pki_export_privkey_file(key, nullptr, nullptr, nullptr,
                                                     file.toLocal8Bit().constData()) == SSH_OK;
    // The key is freed whether or not the export succeeded.
    ssh_key_free(key);
    return written;
}

} // namespace olt::test

#pragma once

#include <QString>

namespace olt::test {

// Makes a fresh Ed25519 private key and writes it to file (OpenSSH format),
// so no private key lives in the repository.
bool writeHostKey(const QString &file);

} // namespace olt::test

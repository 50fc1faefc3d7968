#pragma once

#include <QString>

namespace olt::connection {

// The OpenSSH known-hosts file of the SSH link, kept in the program directory.
QString knownHostsFile(const QString &programDirectory);

// The name a host has in a known-hosts file: "host" on port 22, else "[host]:port".
QString knownHostName(const QString &host, quint16 port);

// Removes the entries of host:port (plain or hashed names, in any case) from
// the file, so that the next connection asks about the key again. Other
// hosts, comments and marker lines (@revoked, @cert-authority) stay as they
// are. Returns the number of entries removed, or -1 when the file could not be
// rewritten.
int removeKnownHost(const QString &file, const QString &host, quint16 port);

} // namespace olt::connection

/*
 * Reads and rewrites an OpenSSH-style known-hosts file kept in the program directory.
 * removeKnownHost builds the host's name with knownHostName and walks the file line by line. On
 * each line it uses nameMatches to drop that name from the comma-separated name list, whether the
 * name is stored plain or hashed. The file is written back only when at least one name was
 * removed.
 */
#include "connection/KnownHosts.h"

#include "base/WholeFile.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>

namespace olt::connection {

namespace {

// One name of a host list: plain, or "|1|salt|hash" (HMAC-SHA1 of the name).
// Host names have no case; libssh and OpenSSH store them in lower case.
bool nameMatches(const QByteArray &pattern, const QByteArray &name)
{
    // The name is lowered once. A hashed entry is tried against both the lowered and the given
    // spelling, so it matches whichever of the two was hashed.
    const QByteArray lower = name.toLower();
    if (!pattern.startsWith("|1|"))
        return pattern.toLower() == lower;
    // "|1|salt|hash" splits into four parts with an empty first one, so the salt and the hash sit
    // at indexes 2 and 3.
    const QByteArrayList parts = pattern.split('|');
    if (parts.size() != 4)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray hash = QByteArray::fromBase64(parts[3]);
    const auto hashOf = [&salt](const QByteArray &text) {
        return QMessageAuthenticationCode::hash(text, salt, QCryptographicHash::Sha1);
    };
    return hashOf(lower) == hash || hashOf(name) == hash;
}

} // namespace

QString knownHostsFile(const QString &programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("known_hosts"));
}

QString knownHostName(const QString &host, quint16 port)
{
    // For example, ("olt", 22) gives "olt" and ("olt", 2222) gives "[olt]:2222".
    if (port == 22)
        return host;
    return QStringLiteral("[%1]:%2").arg(host).arg(port);
}

int removeKnownHost(const QString &file, const QString &host, quint16 port)
{
    QFile in(file);
    // A missing file has nothing to remove, so this is 0, not the -1 error.
    if (!in.exists())
        return 0;
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray content = in.readAll();
    in.close();

    const QByteArray name = knownHostName(host.trimmed(), port).toUtf8();
    int removed = 0;
    QByteArray kept;
    const QByteArrayList lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        // Content ending in '\n' splits into a last empty piece; skipping it keeps the rewrite
        // from growing a blank line.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QByteArray trimmed = line.trimmed();
        const qsizetype blank = trimmed.indexOf(' ');
        // Blank, comment and marker lines, and lines with no space after the names, are copied
        // unchanged.
        if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith('@') || blank < 0) {
            kept += line + '\n';
            continue;
        }
        QByteArrayList names = trimmed.left(blank).split(',');
        const qsizetype before = names.size();
        names.removeIf([&](const QByteArray &n) { return nameMatches(n, name); });
        if (names.size() == before) {
            kept += line + '\n';
            continue;
        }
        // Counts names, not lines: for "olt,other ssh-ed25519 KEY" and the name "olt", removed
        // grows by 1 and "other ssh-ed25519 KEY" is kept.
        removed += int(before - names.size());
        if (!names.isEmpty())
            kept += names.join(',') + trimmed.mid(blank) + '\n';
    }
    // When nothing matched, the file is left untouched.
    if (removed == 0)
        return 0;
    if (!base::writeWholeFile(file, kept))
        return -1;
    return removed;
}

} // namespace olt::connection

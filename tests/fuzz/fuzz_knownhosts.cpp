// Removing a host from a known-hosts file. Input: the host (UTF-8) up to a
// NUL, two bytes of port, then the file. Every line that does not name the
// host (in any case) nor hashes its names stays, byte for byte and in its
// order; the other lines stay, lose names or go; a file with nothing
// removed, or that could not be rewritten, is not touched at all.
#include "FuzzSupport.h"

#include "connection/KnownHosts.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QByteArrayList linesOf(const QByteArray &file)
{
    if (file.isEmpty())
        return {};
    QByteArrayList lines = file.split('\n');
    if (file.endsWith('\n'))
        lines.removeLast();
    return lines;
}

// Whether a line may hold an entry of the host: its name in any case, or a
// hashed name.
bool mayName(const QByteArray &line, const QByteArray &host)
{
    return line.toLower().contains(host.toLower()) || line.contains("|1|") ||
           QString::fromUtf8(line).toLower().contains(QString::fromUtf8(host).toLower());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::setUpQt();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("known_hosts"));

    olt::fuzz::Input in(data, size);
    const QString host = QString::fromUtf8(in.until('\0'));
    const quint16 port = quint16(in.byte() << 8 | in.byte());
    const QByteArray before = in.rest().toByteArray();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(before) != before.size())
            olt::fuzz::fail("the test file cannot be written");
    }

    const int removed = olt::connection::removeKnownHost(path, host, port);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        olt::fuzz::fail("the file is gone");
    const QByteArray after = f.readAll();

    if (removed <= 0) {
        if (after != before)
            olt::fuzz::fail("a file with nothing removed was changed");
        return 0;
    }
    const QByteArray name = host.trimmed().toUtf8();
    const QByteArrayList old = linesOf(before);
    const QByteArrayList now = linesOf(after);
    if (now.size() > old.size())
        olt::fuzz::fail("lines were added");
    // Every line that names no such host is there, in its order.
    qsizetype k = 0;
    for (const QByteArray &line : old) {
        if (mayName(line, name))
            continue;
        while (k < now.size() && now.at(k) != line)
            ++k;
        if (k == now.size())
            olt::fuzz::fail("a line of another host changed, moved or went");
        ++k;
    }
    // Every line is an old one, or one that lost names and kept the rest:
    // key type and key.
    for (const QByteArray &line : now) {
        if (old.contains(line))
            continue;
        const bool rest = std::any_of(old.cbegin(), old.cend(), [&](const QByteArray &o) {
            const QByteArray trimmed = o.trimmed();
            const qsizetype blank = trimmed.indexOf(' ');
            return mayName(o, name) && blank > 0 && line.endsWith(trimmed.mid(blank));
        });
        if (!rest)
            olt::fuzz::fail("a line from nowhere");
    }
    return 0;
}

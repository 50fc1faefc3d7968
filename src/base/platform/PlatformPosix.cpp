/*
 * Supplies the platform layer on POSIX systems: an IPv4 echo test, starting a desktop tool, file
 * stamps taken from stat, and conversions of arguments and file names. ping resolves the host to
 * an IPv4 address. It then tries an unprivileged datagram ICMP socket, then a raw one, and runs
 * the system ping program only when neither kind of socket can be opened. The helpers sit in an
 * anonymous namespace and are reached only through PosixPlatform and the free functions.
 */
#include "base/Platform.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace olt::base {

namespace {

// The Internet checksum: big-endian 16-bit words are summed, an odd last byte is padded with a
// zero low byte, carries are folded back into the low 16 bits, and the sum is inverted; words
// 0x0800 and 0x0000 sum to 0x0800 and give 0xF7FF.
quint16 icmpChecksum(const unsigned char *data, size_t length)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    if (length % 2)
        sum += quint32(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

// Returns -1 when this kind of socket cannot be opened here, 0 for no reply, 1 for a reply.
int echoOverSocket(const QHostAddress &target, int type, int timeoutMs)
{
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd < 0)
        return -1;

    // On a raw socket every echo reply on the host arrives, so the low 16 bits of the process id
    // pick out this program's own.
    const quint16 identifier = quint16(::getpid() & 0xffff);
    const quint16 sequence = 1;
    // An echo request with type, code 0, checksum, identifier, sequence and an 8-byte payload; the
    // checksum is computed while its own field is still zero and then filled in.
    unsigned char packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = identifier >> 8;
    packet[5] = identifier & 0xff;
    packet[6] = sequence >> 8;
    packet[7] = sequence & 0xff;
    std::memcpy(packet + 8, "oltping!", 8);
    const quint16 sum = icmpChecksum(packet, sizeof packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xff;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(target.toIPv4Address());
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0) {
        ::close(fd);
        // A failed send returns 0, not -1, so ping answers false without trying the other socket
        // kind.
        return 0;
    }

    // Replies that are not this request's are skipped until the deadline; poll waits only for the
    // time left, and a poll time-out or error ends the wait.
    QDeadlineTimer deadline(timeoutMs);
    int result = 0;
    while (!deadline.hasExpired() && result == 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        unsigned char reply[1500];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(fd, reply, sizeof reply, 0,
                                     reinterpret_cast<sockaddr *>(&from), &fromLength);
        // Packets from any other address than the target are ignored.
        if (n <= 0 || from.sin_addr.s_addr != to.sin_addr.s_addr)
            continue;
        size_t offset = 0;
        if (type == SOCK_RAW) // raw sockets deliver the IP header too
            offset = size_t(reply[0] & 0x0f) * 4;
        // The 8-byte ICMP header must lie wholly inside what was received before its fields are
        // read.
        if (size_t(n) < offset + 8)
            continue;
        const unsigned char *icmp = reply + offset;
        const quint16 gotSequence = quint16(icmp[6] << 8 | icmp[7]);
        const quint16 gotIdentifier = quint16(icmp[4] << 8 | icmp[5]);
        // The kernel rewrites the identifier of datagram ICMP sockets.
        if (icmp[0] == ICMP_ECHOREPLY && gotSequence == sequence &&
            (type == SOCK_DGRAM || gotIdentifier == identifier))
            result = 1;
    }
    ::close(fd);
    return result;
}

bool echoWithSystemPing(const QString &address, int timeoutMs)
{
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (ping.isEmpty())
        return false;
    QProcess process;
    // ping's -W takes whole seconds, so the time-out is rounded up with a minimum of one: 1500 ms
    // becomes 2 s, and 0 ms becomes 1 s.
    const int seconds = std::max(1, (timeoutMs + 999) / 1000);
    // "--" keeps an address that starts with a dash from being read as an option.
    process.start(ping, {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                         QString::number(seconds), QStringLiteral("--"), address});
    // The program gets two seconds beyond the time-out to finish; past that it is killed and
    // reaped, and the host counts as not answering.
    if (!process.waitForFinished(timeoutMs + 2000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Tries the names in order and stops at the first one that is found on the search path and starts;
// false when none does.
bool startFirst(const QStringList &candidates)
{
    for (const QString &name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

class PosixPlatform : public IPlatform
{
public:
    bool ping(const QString &host, int timeoutMs) override
    {
        QHostAddress target;
        // A host that is not an address literal is looked up and its first IPv4 address taken; a
        // failed lookup or an IPv6-only name leaves no IPv4 target, and ping returns false.
        if (!target.setAddress(host)) {
            const QHostInfo info = QHostInfo::fromName(host);
            for (const QHostAddress &candidate : info.addresses()) {
                if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
                    target = candidate;
                    break;
                }
            }
        }
        if (target.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        // -1 means this socket kind is unavailable, so the next is tried; 0 or 1 is the answer and
        // ends the search.
        for (int type : {SOCK_DGRAM, SOCK_RAW}) {
            const int result = echoOverSocket(target, type, timeoutMs);
            if (result >= 0)
                return result == 1;
        }
        return echoWithSystemPing(target.toString(), timeoutMs);
    }

    bool startTool(Tool tool) override
    {
        if (tool == Tool::TextEditor)
            return startFirst({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                               QStringLiteral("kwrite"), QStringLiteral("mousepad"),
                               QStringLiteral("xed"), QStringLiteral("pluma"),
                               QStringLiteral("TextEdit")});
        return startFirst({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                           QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                           QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
    }
};

} // namespace

std::unique_ptr<IPlatform> createPlatform()
{
    return std::make_unique<PosixPlatform>();
}

// A path that cannot be stat'ed gives a default stamp with exists false. Times are nanoseconds
// since 1970, and the device and inode numbers identify the file, so a file replaced under the
// same name shows as changed even when its size and times match.
FileStamp fileStamp(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.isDirectory = S_ISDIR(st.st_mode);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.volume = quint64(st.st_dev);
    stamp.identity = quint64(st.st_ino);
    return stamp;
}

// Arguments are decoded from the local 8-bit encoding, in argv order.
QStringList programArguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

QByteArray narrowFileName(const QString &path)
{
    return path.toLocal8Bit();
}

// Standard streams already carry bytes unchanged here, so nothing needs setting.
void useBinaryStandardStreams() {}

} // namespace olt::base

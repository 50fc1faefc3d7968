/*
 * Supplies the platform layer on Windows: an IPv4 echo through the ICMP helper API, starting
 * Notepad or the calculator, file stamps read through an open handle, arguments from the wide
 * command line, and file names that an 8-bit API can open. ping resolves the host the same way the
 * POSIX version does, and then IcmpSendEcho alone decides the answer.
 */
#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>

// winsock2.h before windows.h, which the others include.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <icmpapi.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#ifdef _MSC_VER
#pragma comment(lib, "iphlpapi.lib")
#pragma comment(lib, "ws2_32.lib")
#pragma comment(lib, "shell32.lib")
#endif

namespace olt::base {

namespace {

class WindowsPlatform : public IPlatform
{
public:
    bool ping(const QString &host, int timeoutMs) override
    {
        QHostAddress target;
        if (!target.setAddress(host)) {
            for (const QHostAddress &candidate : QHostInfo::fromName(host).addresses()) {
                if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
                    target = candidate;
                    break;
                }
            }
        }
        if (target.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        HANDLE icmp = IcmpCreateFile();
        if (icmp == INVALID_HANDLE_VALUE)
            return false;
        char payload[8] = {'o', 'l', 't', 'p', 'i', 'n', 'g', '!'};
        // Room for one ICMP_ECHO_REPLY, the echoed payload and 8 more bytes, the least
        // IcmpSendEcho needs for a single reply.
        std::vector<char> reply(sizeof(ICMP_ECHO_REPLY) + sizeof payload + 8);
        const DWORD count =
            IcmpSendEcho(icmp, htonl(target.toIPv4Address()), payload, sizeof payload, nullptr,
                         reply.data(), DWORD(reply.size()), DWORD(timeoutMs));
        bool answered = false;
        // A returned reply counts only when its Status is IP_SUCCESS.
        if (count > 0) {
            const auto *echo = reinterpret_cast<const ICMP_ECHO_REPLY *>(reply.data());
            answered = echo->Status == IP_SUCCESS;
        }
        IcmpCloseHandle(icmp);
        return answered;
    }

    bool startTool(Tool tool) override
    {
        // One program per tool is started, with no other candidates tried.
        return QProcess::startDetached(tool == Tool::TextEditor ? QStringLiteral("notepad.exe")
                                                                : QStringLiteral("calc.exe"),
                                       {});
    }
};

} // namespace

std::unique_ptr<IPlatform> createPlatform()
{
    return std::make_unique<WindowsPlatform>();
}

FileStamp fileStamp(const QString &path)
{
    FileStamp stamp;
    // No access rights asked: the file stays free for an editor, and a
    // directory opens as well (backup semantics).
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return stamp;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!ok)
        return stamp;
    // Joins two 32-bit halves into one 64-bit value: high 1 and low 0 give 4294967296.
    auto join = [](DWORD high, DWORD low) { return (quint64(high) << 32) | quint64(low); };
    stamp.exists = true;
    stamp.isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stamp.size = qint64(join(info.nFileSizeHigh, info.nFileSizeLow));
    // FILETIME counts 100 ns steps from 1601.
    constexpr qint64 kUnixEpoch = 116444736000000000;
    // Subtracting the offset to 1970 and multiplying by 100 gives nanoseconds since 1970, the unit
    // of the POSIX stamp.
    stamp.modifiedNs =
        (qint64(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)) -
         kUnixEpoch) *
        100;
    // The volume serial number and 64-bit file index identify the file, as device and inode do on
    // POSIX.
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.identity = join(info.nFileIndexHigh, info.nFileIndexLow);
    return stamp;
}

// The wide command line is split in place of argv, whose narrow strings can lose characters; argv
// is used only when CommandLineToArgvW fails, and the array it allocates is released with
// LocalFree.
QStringList programArguments(int argc, char *argv[])
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return args;
    }
    QStringList args;
    for (int i = 0; i < count; ++i)
        args << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return args;
}

QByteArray narrowFileName(const QString &path)
{
    // A path whose absolute native form survives the round trip through the local code page is
    // returned as those bytes.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QByteArray ansi = native.toLocal8Bit();
    if (QString::fromLocal8Bit(ansi) == native)
        return ansi;
    // Otherwise the folder is replaced by its short form and the file name is appended as it is;
    // any failure on the way returns the lossy bytes.
    const QFileInfo info(native);
    const std::wstring folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();
    // The first call, with no buffer, returns the size needed including the terminator. The second
    // returns the length without it, so a length of at least size means the buffer was too small.
    const DWORD size = GetShortPathNameW(folder.c_str(), nullptr, 0);
    if (size == 0)
        return ansi;
    std::wstring shortFolder(size, L'\0');
    const DWORD length = GetShortPathNameW(folder.c_str(), shortFolder.data(), size);
    if (length == 0 || length >= size)
        return ansi;
    shortFolder.resize(length);
    return (QString::fromStdWString(shortFolder) + QLatin1Char('\\') + info.fileName())
        .toLocal8Bit();
}

// Binary mode keeps the C runtime from translating line endings on stdin and stdout.
void useBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace olt::base

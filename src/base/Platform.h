#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace olt::base {

// The only door to platform calls; nothing else includes a platform header.
class IPlatform
{
public:
    virtual ~IPlatform() = default;
    // One ICMP echo; true when a reply came within the timeout.
    virtual bool ping(const QString &host, int timeoutMs) = 0;
    enum class Tool { TextEditor, Calculator };
    virtual bool startTool(Tool tool) = 0;
};

std::unique_ptr<IPlatform> createPlatform();

// What tells one state of a file from another without reading it: its
// identity (a file renamed into its place is another), size, and
// modification and change times to the finest step the system keeps.
struct FileStamp
{
    bool exists = false;
    bool isDirectory = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // metadata change where the system has one, else 0
    quint64 volume = 0;
    quint64 identity = 0; // inode or file index

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
FileStamp fileStamp(const QString &path);

// The program's arguments, read without the application object. On Windows
// they come from the UTF-16 command line: argv holds them in the ANSI code
// page, which cannot spell every file name.
QStringList programArguments(int argc, char *argv[]);

// A file name for a C library that opens files by narrow name (libssh). On
// Windows that is the ANSI code page; a name the page cannot spell is given
// through the short (8.3) name of its folder, which must exist.
QByteArray narrowFileName(const QString &path);

// Standard input and output carry bytes unchanged. The Windows C runtime would
// otherwise write every LF as CR LF and drop the CR of CR LF on reading.
void useBinaryStandardStreams();

} // namespace olt::base

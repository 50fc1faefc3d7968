#pragma once

#include <QString>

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

} // namespace olt::base

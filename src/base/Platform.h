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

} // namespace olt::base

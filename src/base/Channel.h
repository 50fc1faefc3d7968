#pragma once

#include <QString>

namespace olt::base {

// Sends one CLI script as one write (GBK, no terminating zero).
class IChannel
{
public:
    virtual ~IChannel() = default;
    // True when the write was accepted by the socket.
    virtual bool send(const QString &script) = 0;
};

} // namespace olt::base

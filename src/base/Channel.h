#pragma once

#include <QString>

namespace olt::base {

// Sends one CLI script as one write (GBK, no terminating zero).
class IChannel
{
public:
    virtual ~IChannel() = default;
    // True when the write was accepted by the socket.
    [[nodiscard]] virtual bool send(const QString &script) = 0;
    // Asks what the operator must agree to before this script may go, and
    // sends nothing; a send() of the same text next asks nothing more. For an
    // operation whose first script must not go unless a later one may.
    virtual bool approve(const QString &script)
    {
        Q_UNUSED(script);
        return true;
    }
};

} // namespace olt::base

#pragma once

namespace olt::connection {

// Connect (re-)opens the OLT connection; used after the timeout notice.
class IConnector
{
public:
    virtual ~IConnector() = default;
    virtual bool connectToOlt() = 0;
    // Connect once the current event is handled: for callers inside the
    // socket's own data event, which must not block there. Requests made
    // before it runs are one connect.
    virtual void requestConnect() = 0;
};

} // namespace olt::connection

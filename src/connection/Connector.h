#pragma once

namespace olt::connection {

// Connect (re-)opens the OLT connection; used after the timeout notice.
class IConnector
{
public:
    virtual ~IConnector() = default;
    virtual bool connectToOlt() = 0;
};

} // namespace olt::connection

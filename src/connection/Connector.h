#pragma once

#include <functional>

namespace olt::connection {

// Connect (re-)opens the OLT connection; used after the timeout notice.
class IConnector
{
public:
    virtual ~IConnector() = default;
    // The operator's own connect: an unknown host key is asked about, and a
    // login refused before is tried again. Returns whether an attempt started.
    virtual bool connectToOlt() = 0;
    // Connect once the current event is handled: for callers inside the
    // socket's own data event, which must not block there. Requests made
    // before it runs are one connect. Nobody is asked anything.
    virtual void requestConnect() = 0;
    // Connect at once, as requestConnect() does, and run `then` when the
    // link can carry a script (over SSH: when the shell is open). `then` is
    // dropped when the attempt fails, is refused or gives way to another.
    // False when no attempt started (nor was under way): `then` never runs.
    virtual bool connectThen(std::function<void()> then) = 0;
};

} // namespace olt::connection

#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::connection {

// "断开OLT(&D)": refused while automatic reconnection is on, otherwise logs
// out (the OLT closes the socket itself) and writes the log line.
void disconnectFromOlt(base::OpContext &ctx);

// The scripts of the console's own buttons.
QString customCommandScript(const QString &command);
QString helpRequestScript(const QString &command);
QString interruptScript();
QString idleTimeoutScript(const QString &minutes);

// "回车执行(&E)": sends the command box text plus a line end and logs it;
// false when it did not go.
bool runCustomCommand(base::OpContext &ctx, const QString &command);

} // namespace olt::connection

#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::maintenance {

QString clearConsoleQuestion();
QString sentConfirmation();

// The clear-before-viewing question: Yes empties the console; both answers go on.
void askClearConsole(base::OpContext &ctx, IMaintenanceView &view);
// Sends and, only when the socket accepted the write, shows the sent
// confirmation. Returns the write's result.
bool sendConfirmed(base::OpContext &ctx, const QString &script);

} // namespace olt::maintenance

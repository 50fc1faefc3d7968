#pragma once

#include "base/OpContext.h"
#include "base/PortAddress.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::provisioning {

struct RegistrationState;

// "获取序列号": the auto-find query of a port from the registration form's
// F/S/P fields. It sets the registration technology flag from the PON answer
// before sending (the dispatcher reads it when the reply comes), then puts
// today's date into "终端备注：".
QString formAutoFindScript(const QString &pon, const base::PortAddress &address);
bool queryFormAutoFind(base::OpContext &ctx, maintenance::IMaintenanceView &view,
                       RegistrationState &state, const base::PortAddress &address);

} // namespace olt::provisioning

#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"
#include "maintenance/PortFields.h"

#include <QString>

namespace olt::provisioning {
struct RegistrationState;
}

namespace olt::maintenance {

// Queries built from a query field group; no message afterwards.
enum class FieldQuery {
    OntInfo,          // ONT detail fields
    OntConfiguration, // ONT detail fields
    OntServicePorts,  // ONT detail fields
    PonPortState,     // port state fields, PON question
    PortAutoFind,     // port state fields, PON question
};

bool fieldQueryAsksPon(FieldQuery query);
QString fieldQueryScript(FieldQuery query, const PortFields &fields, const QString &pon = {});
bool runFieldQuery(base::OpContext &ctx, FieldQuery query, const PortFields &fields);

// "获取序列号": the auto-find query of a port from the registration form's
// F/S/P fields. It sets the registration technology flag from the PON answer
// before sending (the dispatcher reads it when the reply comes), then puts
// today's date into "终端备注：".
QString formAutoFindScript(const QString &pon, const PortFields &fields);
bool queryFormAutoFind(base::OpContext &ctx, IMaintenanceView &view,
                       provisioning::RegistrationState &state, const PortFields &fields);

} // namespace olt::maintenance

#pragma once

#include "base/OntAddress.h"
#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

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
QString fieldQueryScript(FieldQuery query, const base::OntAddress &address,
                         const QString &pon = {});
bool runFieldQuery(base::OpContext &ctx, FieldQuery query, const base::OntAddress &address);

} // namespace olt::maintenance

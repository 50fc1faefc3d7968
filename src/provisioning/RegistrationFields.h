#pragma once

#include "base/PortAddress.h"

#include <QString>

namespace olt::provisioning {

// The fields of the main window's registration group, as texts, at the moment
// a follow-up reads them.
struct RegistrationFields
{
    base::PortAddress address; // the registration F/S/P fields
    QString serviceVlan;       // service VLAN field (inner VLAN)
    QString outerVlan;         // outer VLAN field
    QString increment;         // increment field
};

} // namespace olt::provisioning

#pragma once

#include <QString>

namespace olt::provisioning {

// The fields of the main window's registration group, as texts, at the moment
// a follow-up reads them.
struct RegistrationFields
{
    QString frame, slot, port; // the registration F/S/P fields
    QString serviceVlan;       // service VLAN field (inner VLAN)
    QString outerVlan;         // outer VLAN field
    QString increment;         // increment field
};

} // namespace olt::provisioning

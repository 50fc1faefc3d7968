#pragma once

#include <QString>

namespace olt::provisioning {

// Registration state shared by the operations and the reply dispatcher; owned
// by the main window, one instance per connection to the OLT.
struct RegistrationState
{
    int technology = 1;            // registration technology flag: 1 GPON, 0 EPON
    QString lastAutoFsp;           // F/S/P of the last automatic registration
    QString lastAutoIdentity;      // SN or MAC of the last automatic registration
    bool multicastCleanup = false; // set when the operator agreed to remove multicast users

    // The reply text alone cannot tell whose registration or lookup it answers;
    // these record what the console itself is waiting for.
    bool autoRegistrationOutstanding = false;
    QString relocationQueryIdentity; // empty when no relocation query is outstanding
};

} // namespace olt::provisioning

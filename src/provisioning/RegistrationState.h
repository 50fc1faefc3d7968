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

    // Commands the operator has sent (counted where they leave the window).
    // The relocation query records the count it went out at: an operator
    // command after it may carry the same lookup, so its answer is no longer
    // told apart and the relocation is skipped.
    quint64 operatorCommands = 0;
    quint64 relocationQueryMark = 0;

    // A new connection, or none: nothing sent before is answered any more.
    void forgetOutstanding()
    {
        lastAutoFsp.clear();
        lastAutoIdentity.clear();
        multicastCleanup = false;
        autoRegistrationOutstanding = false;
        relocationQueryIdentity.clear();
        relocationQueryMark = operatorCommands;
    }
};

} // namespace olt::provisioning

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace olt::provisioning {

// Registration state shared by the operations and the reply dispatcher; owned
// by the main window, one instance per connection to the OLT.
struct RegistrationState
{
    // An "ont add" script that went out and whose reply has not come: its
    // reply is handled with this script's technology and port, whatever
    // registered in between.
    struct PendingAdd
    {
        int technology = 1; // 1 GPON, 0 EPON
        QString fsp;        // the port it registers on
        QString identity;   // a serial, MAC or code its echo names
        bool automatic = false;
        QDateTime sentAt;
    };

    int technology = 1;            // registration technology flag: 1 GPON, 0 EPON
    QString lastAutoFsp;           // F/S/P of the last automatic registration
    QString lastAutoIdentity;      // SN or MAC of the last automatic registration
    bool multicastCleanup = false; // set when the operator agreed to remove multicast users

    // The reply text alone cannot tell whose registration or lookup it answers;
    // these record what the console itself is waiting for.
    bool autoRegistrationOutstanding = false;
    QString relocationQueryIdentity; // empty when no relocation query is outstanding
    QList<PendingAdd> pendingAdds;   // in send order
    QDateTime autoRegistrationSentAt;
    // From an automatic-registration cycle's query until its reply is handled.
    bool cycleRunning = false;
    QDateTime cycleStartedAt;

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
        pendingAdds.clear();
        cycleRunning = false;
    }

    // An "ont add" script went out.
    void notePendingAdd(const PendingAdd &add)
    {
        // Replies that never come must not pile up.
        constexpr qsizetype kMaxPending = 64;
        if (pendingAdds.size() >= kMaxPending)
            pendingAdds.removeFirst();
        pendingAdds.append(add);
    }

    // A reply still missing this long after its script is taken as lost:
    // what waited for it no longer holds anything up or starts anything.
    void forgetExpired(const QDateTime &now, int timeoutSeconds)
    {
        const auto expired = [&](const QDateTime &since) {
            return since.isValid() && since.secsTo(now) >= timeoutSeconds;
        };
        if (cycleRunning && expired(cycleStartedAt))
            cycleRunning = false;
        if (autoRegistrationOutstanding && expired(autoRegistrationSentAt))
            autoRegistrationOutstanding = false;
        pendingAdds.removeIf([&](const PendingAdd &p) { return expired(p.sentAt); });
    }

    // A modal box held the replies back: the time it stood open does not count.
    void restartWaits(const QDateTime &now)
    {
        if (cycleRunning)
            cycleStartedAt = now;
        if (autoRegistrationOutstanding)
            autoRegistrationSentAt = now;
        for (PendingAdd &p : pendingAdds)
            p.sentAt = now;
    }
};

} // namespace olt::provisioning

#pragma once

#include "base/OpContext.h"
#include "provisioning/Pon.h"
#include "replies/ReplyTargets.h"

namespace olt::provisioning {

class IRegistrationWindow;
struct RegistrationState;

// The follow-ups the reply dispatcher starts. The unattended ones act only on
// replies the console itself is waiting for (RegistrationState records which),
// and every value taken from the OLT's text must have its expected shape
// before it goes into a command; otherwise the step is skipped with a console
// note saying why.
class RegistrationFollowUps : public replies::IFollowUps
{
public:
    RegistrationFollowUps(base::OpContext ctx, RegistrationState &state,
                          IRegistrationWindow &window);

    // Registers the first auto-found record only, at its own F/S/P: GPON by its
    // SN when it has one, otherwise EPON by its MAC.
    void autoFound(const QString &replyText) override;
    // Relocation query (for the refused automatic registration only), then the
    // service-port script.
    void registrationReply(const QString &replyText) override;
    // Relocation deletion, only for the answer to the outstanding relocation query.
    void lookupReply(const QString &replyText) override;
    // Multicast cleanup after Delete selected ONT.
    void servicePortReply(const QString &replyText) override;

    // The connection was made or lost: what was outstanding is forgotten.
    void connectionChanged();
    // The next automatic-registration cycle begins: a relocation query still
    // unanswered by then is given up, with a console note.
    void autoRegistrationCycle();
    // From a cycle's start until an auto-found reply is handled, or the
    // reply time-out ("其他"/"应答超时") passes without one.
    bool cycleRunning();
    // The modal boxes are closed and held replies come now: waiting starts afresh.
    void eventsReleased();

private:
    void sendRelocationQuery(Pon pon);
    // Forgets what waited longer than the reply time-out.
    void forgetExpired();
    void note(const QString &text);

    base::OpContext m_ctx;
    RegistrationState &m_state;
    IRegistrationWindow &m_window;
};

} // namespace olt::provisioning

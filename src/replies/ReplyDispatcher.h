#pragma once

#include "replies/ReplyTargets.h"

#include <QString>

namespace olt::app {
class Settings;
}
namespace olt::provisioning {
struct RegistrationState;
}

namespace olt::replies {

// Hands a complete reply to the pane, grid or follow-up its marker names.
class ReplyDispatcher
{
public:
    ReplyDispatcher(app::Settings &settings, IReplyTargets &targets, IFollowUps &followUps,
                    const provisioning::RegistrationState &registration);

    // Returns the number of the marker row that took the reply, 0 for none.
    int dispatch(const QString &reply);

private:
    void autoFound(const QString &reply);

    app::Settings &m_settings;
    IReplyTargets &m_targets;
    IFollowUps &m_followUps;
    const provisioning::RegistrationState &m_registration;
};

} // namespace olt::replies

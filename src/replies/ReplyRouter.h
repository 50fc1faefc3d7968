#pragma once

#include "replies/ReplyTargets.h"

#include <QString>

namespace olt::base {
class Settings;
}

namespace olt::replies {

struct ReplyMarkerRow;

// Hands a complete reply to the pane, grid or follow-up its marker names.
class ReplyRouter
{
public:
    ReplyRouter(base::Settings &settings, IReplyTargets &targets, IFollowUps &followUps,
                const IDispatchView &view);

    // Returns the number of the marker row that took the reply, 0 for none.
    // `interrupted`: the operator stopped the reply's listing part-way.
    int dispatch(const QString &reply, bool interrupted = false);
    // The same for a reply whose row is known already (none: nullptr).
    int route(const ReplyMarkerRow *row, const QString &reply, bool interrupted = false);

private:
    void autoFound(const QString &reply, bool interrupted);

    base::Settings &m_settings;
    IReplyTargets &m_targets;
    IFollowUps &m_followUps;
    const IDispatchView &m_view;
};

} // namespace olt::replies

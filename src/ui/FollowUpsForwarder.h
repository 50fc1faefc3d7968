#pragma once

#include "replies/ReplyTargets.h"

namespace olt::ui {

// The pipeline is built with the window; the follow-ups arrive later from the
// provisioning wiring. Until then replies that need them start nothing.
class FollowUpsForwarder : public replies::IFollowUps
{
public:
    void setTarget(replies::IFollowUps *target) { m_target = target; }
    replies::IFollowUps *target() const { return m_target; }

    void autoFound(const QString &replyText) override
    {
        if (m_target)
            m_target->autoFound(replyText);
    }
    void registrationReply(const QString &replyText) override
    {
        if (m_target)
            m_target->registrationReply(replyText);
    }
    void lookupReply(const QString &replyText) override
    {
        if (m_target)
            m_target->lookupReply(replyText);
    }
    void servicePortReply(const QString &replyText) override
    {
        if (m_target)
            m_target->servicePortReply(replyText);
    }

private:
    replies::IFollowUps *m_target = nullptr;
};

} // namespace olt::ui

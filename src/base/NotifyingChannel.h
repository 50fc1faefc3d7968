#pragma once

#include "base/Channel.h"

#include <functional>

namespace olt::base {

// Hands every script on to another channel and says that one went.
class NotifyingChannel : public IChannel
{
public:
    NotifyingChannel(IChannel &inner, std::function<void()> sent)
        : m_inner(inner)
        , m_sent(std::move(sent))
    {
    }
    [[nodiscard]] bool send(const QString &script) override
    {
        const bool accepted = m_inner.send(script);
        if (m_sent)
            m_sent();
        return accepted;
    }

private:
    IChannel &m_inner;
    std::function<void()> m_sent;
};

} // namespace olt::base

#pragma once

#include "base/Channel.h"

namespace olt::replies {

class ExpectedReplies;
class IDispatchView;

// Hands the program's scripts on to another channel; each script that goes
// is expected back, with its marker row decided from the script and the
// query fields as they are when it goes. What the operator types into the
// console box does not come this way: its reply is recognised by its text.
class ExpectingChannel : public base::IChannel
{
public:
    ExpectingChannel(base::IChannel &inner, ExpectedReplies &expected, const IDispatchView &view);

    [[nodiscard]] bool send(const QString &script) override;
    bool approve(const QString &script) override { return m_inner.approve(script); }

private:
    base::IChannel &m_inner;
    ExpectedReplies &m_expected;
    const IDispatchView &m_view;
};

} // namespace olt::replies

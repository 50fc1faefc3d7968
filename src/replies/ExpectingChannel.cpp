#include "replies/ExpectingChannel.h"

#include "replies/ExpectedReplies.h"
#include "replies/ReplyTargets.h"

namespace olt::replies {

ExpectingChannel::ExpectingChannel(base::IChannel &inner, ExpectedReplies &expected,
                                   const IDispatchView &view)
    : m_inner(inner)
    , m_expected(expected)
    , m_view(view)
{
}

bool ExpectingChannel::send(const QString &script)
{
    // The fields the script was built from, read before it goes: a preview
    // shown on the way could let the operator edit them meanwhile.
    const QueryFields fields = m_view.queryFields();
    if (!m_inner.send(script))
        return false;
    m_expected.expect(script, fields);
    return true;
}

} // namespace olt::replies

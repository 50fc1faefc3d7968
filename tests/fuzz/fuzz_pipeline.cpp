// The whole reply pipeline behind recording doubles, no socket: the input is
// the byte stream from the OLT, cut into chunks of a size the first byte picks.
#include "FuzzSupport.h"

#include "replies/ExpectedReplies.h"
#include "support/ReplyRig.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    olt::fuzz::setUpQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    const qsizetype step = in.byte();
    const QByteArrayView stream = in.rest();

    olt::test::ReplyRig rig;
    // Replies that echo these are routed by the rows queued for them, the
    // rest by their text.
    olt::replies::ExpectedReplies expected;
    rig.pipeline->expectFrom(expected);
    expected.expect(QStringLiteral("display ont info 0 1 3 all\r\ndisplay board 0\r\n"
                                   "interface gpon 0/1\r\nont add 0 sn-auth 1 omci\r\nquit\r\n"),
                    rig.targets.m_fields);
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = step == 0 ? stream.size() : qMin(step, stream.size() - at);
        rig.feed(stream.sliced(at, n).toByteArray());
        at += n;
    }
    return 0;
}

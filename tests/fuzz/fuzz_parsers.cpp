// Every reply parser; the first byte picks which one reads the rest as a
// GBK reply.
#include "FuzzSupport.h"

#include "base/Gbk.h"
#include "replies/FspParts.h"
#include "replies/ReplyParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace olt::replies;
    olt::fuzz::Input in(data, size);
    // The byte picks the parser by its value modulo 7, so every value from 0 to 255 lands on one
    // of the seven cases; the same byte also feeds case 3's flag.
    const int which = in.byte();
    const QString reply = olt::base::fromGbk(in.rest());

    switch (which % 7) {
    case 0:
        (void)parseOntList(reply);
        break;
    case 1:
        (void)parseOntVersions(reply);
        break;
    case 2:
        (void)parseAutoFound(reply);
        break;
    case 3:
        (void)firstAutoFoundIdentity(reply, (which >> 3) & 1);
        break;
    case 4:
        (void)parseBoards(reply);
        break;
    case 5:
        // tableCells reads one line at a time, so the reply is split on LF alone and any CR stays
        // at each line's end.
        for (const QString &line : reply.split(QLatin1Char('\n')))
            (void)tableCells(line);
        break;
    case 6: {
        const FspParts p = FspParts::split(reply);
        // The split must yield pieces of the text, so neither part can be longer than the whole
        // reply.
        if (p.address.port.size() > reply.size() || p.frameSlot.size() > reply.size())
            olt::fuzz::fail("an F/S/P part longer than the text");
        break;
    }
    }
    return 0;
}

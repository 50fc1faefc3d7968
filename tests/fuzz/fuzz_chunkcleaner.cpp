// The chunk cleaner, fed the input cut into pieces of a size the first byte picks.
#include "FuzzSupport.h"

#include "replies/ChunkCleaner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    const qsizetype step = in.byte();
    const QByteArrayView stream = in.rest();

    olt::replies::ChunkCleaner cleaner;
    qsizetype out = 0;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = step == 0 ? stream.size() : qMin(step, stream.size() - at);
        out += cleaner.feed(stream.sliced(at, n)).bytes.size();
        at += n;
    }
    // Cleaning only takes bytes out.
    if (out + cleaner.pending().size() > stream.size())
        olt::fuzz::fail("the cleaner gave more bytes than it was fed");
    return 0;
}

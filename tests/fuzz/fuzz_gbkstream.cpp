// The GBK stream decoder: the same bytes cut anywhere give the same text as
// one whole decode. The first byte picks the cut spacing, the second how
// it varies.
#include "FuzzSupport.h"

#include "base/Gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using olt::base::GbkStreamDecoder;
    olt::fuzz::Input in(data, size);
    const int step = 1 + in.byte() % 16;
    const int vary = in.byte();
    const QByteArrayView bytes = in.rest();

    GbkStreamDecoder whole;
    const QString once = whole.decode(bytes);

    GbkStreamDecoder cut;
    QString pieces;
    qsizetype at = 0;
    for (int i = 0; at < bytes.size(); ++i) {
        const qsizetype n = qMin<qsizetype>(step + ((vary >> (i % 8)) & 1) * 3, bytes.size() - at);
        pieces += cut.decode(bytes.sliced(at, n));
        at += n;
    }
    if (pieces != once)
        olt::fuzz::fail("cut input decodes differently");

    // After a reset the decoder starts clean.
    cut.reset();
    if (cut.decode(bytes) != once)
        olt::fuzz::fail("a reset decoder decodes differently");
    return 0;
}

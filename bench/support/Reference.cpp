#include "support/Reference.h"

#include <QStringDecoder>

namespace olt::bench {

std::size_t referenceSplit(QByteArrayView bytes)
{
    std::size_t fields = 0;
    std::size_t lines = 0;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    bool inField = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\r' || c == '\n') {
            inField = false;
            lines += c == '\n';
        } else if (!inField) {
            inField = true;
            ++fields;
        }
    }
    return fields + (lines << 32);
}

// The library's converter in one call, as the goals were set against; the
// console's own decoder (app/Gbk) is faster on replies and is not the yardstick.
QString referenceDecode(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

std::size_t reference(QByteArrayView bytes)
{
    return referenceSplit(bytes) + std::size_t(referenceDecode(bytes).size());
}

} // namespace olt::bench

#include "support/Reference.h"

#include "app/Gbk.h"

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

QString referenceDecode(QByteArrayView bytes)
{
    return app::fromGbk(bytes);
}

std::size_t reference(QByteArrayView bytes)
{
    return referenceSplit(bytes) + std::size_t(referenceDecode(bytes).size());
}

} // namespace olt::bench

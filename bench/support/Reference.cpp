#include "support/Reference.h"

#include "app/Gbk.h"

namespace olt::bench {

std::size_t referenceSplit(QByteArrayView bytes)
{
    std::size_t fields = 0;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    bool inField = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\r' || c == '\n') {
            inField = false;
        } else if (!inField) {
            inField = true;
            ++fields;
        }
    }
    return fields;
}

QString referenceDecode(QByteArrayView bytes)
{
    return app::fromGbk(bytes);
}

} // namespace olt::bench

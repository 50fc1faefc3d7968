// textBetween on text, start and end separated by NUL bytes (UTF-8), with
// its promise checked: the result is what lies between the first `start`
// and the next `end`.
#include "FuzzSupport.h"

#include "replies/ReplyParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    const QString start = QString::fromUtf8(in.until('\0'));
    const QString end = QString::fromUtf8(in.until('\0'));
    const QString text = QString::fromUtf8(in.rest());

    const QString got = olt::replies::textBetween(text, start, end);
    if (got.isEmpty())
        return 0;
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        olt::fuzz::fail("a result without the start text");
    const qsizetype from = s + start.size();
    if (QStringView(text).sliced(from, got.size()) != got)
        olt::fuzz::fail("the result does not follow the first start text");
    if (!QStringView(text).sliced(from + got.size()).startsWith(end))
        olt::fuzz::fail("the result is not followed by the end text");
    if (!end.isEmpty() && got.indexOf(end) >= 0)
        olt::fuzz::fail("the result runs past the next end text");
    return 0;
}

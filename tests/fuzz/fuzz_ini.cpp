// The config.ini reader and writer. Input: section, key and value as GBK,
// then the file, separated by NUL bytes. Any file is read without a crash;
// a value the format can hold, written under names it can hold, reads back.
#include "FuzzSupport.h"

#include "base/Gbk.h"
#include "base/Settings.h"

namespace {

using olt::base::fromGbk;
using olt::base::toGbk;

bool roundTrips(const QString &s)
{
    return fromGbk(toGbk(s)) == s;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// One line, nothing the reader trims away.
bool fitsOnALine(const QString &s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20)
            return false;
    }
    return s.isEmpty() || (!isBlank(s.front()) && !isBlank(s.back()));
}

bool sectionFits(const QString &s)
{
    return roundTrips(s) && fitsOnALine(s) && !s.contains(QLatin1Char(']'));
}

bool keyFits(const QString &s)
{
    return roundTrips(s) && fitsOnALine(s) && !s.contains(QLatin1Char('=')) &&
           !s.startsWith(QLatin1Char('[')) && !s.startsWith(QLatin1Char(';'));
}

bool valueFits(const QString &s)
{
    if (!roundTrips(s) || !fitsOnALine(s) || toGbk(s).size() > olt::base::Settings::kMaxValueBytes)
        return false;
    const bool quoted = s.size() >= 2 &&
                        (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) &&
                        s.back() == s.front();
    return !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace olt::base;
    olt::fuzz::Input in(data, size);
    const QString section = fromGbk(in.until('\0'));
    const QString key = fromGbk(in.until('\0'));
    const QString value = fromGbk(in.until('\0'));
    const QByteArray file = in.rest().toByteArray();

    bool found = false;
    (void)ini::readValue(file, section, key, &found);
    const QByteArray written = ini::writeValue(file, section, key, value);
    const QString back = ini::readValue(written, section, key, &found);

    if (sectionFits(section) && keyFits(key) && valueFits(value)) {
        if (!found)
            olt::fuzz::fail("a written key is not found");
        if (back != value)
            olt::fuzz::fail("a written value reads back different");
    }
    return 0;
}

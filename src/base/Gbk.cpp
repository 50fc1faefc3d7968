#include "base/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <cstring>

namespace olt::base {

namespace {

// Replies are mostly ASCII with two-byte characters between and arrive a
// kilobyte at a time, where the library converter's cost per call and per
// byte shows. So the converter fills a table of every two-byte character
// once; any byte sequence the table does not hold as one regular character
// (0x80, 0xFF, an unassigned or malformed pair) is left to the converter
// itself, which then decides exactly as before.
constexpr int kLeadFirst = 0x81;
constexpr int kLeadLast = 0xFE;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFE;
constexpr int kTrails = kTrailLast - kTrailFirst + 1;

struct PairTable
{
    bool usable = false;
    // 0 where the pair is not one regular character.
    std::array<char16_t, (kLeadLast - kLeadFirst + 1) * kTrails> chars{};

    char16_t at(uchar lead, uchar trail) const
    {
        if (trail < kTrailFirst || trail > kTrailLast)
            return 0;
        return chars[std::size_t((lead - kLeadFirst) * kTrails + (trail - kTrailFirst))];
    }
};

PairTable buildTable()
{
    PairTable t;
    QStringDecoder probe("GBK", QStringDecoder::Flag::Stateless);
    if (!probe.isValid())
        return t;

    QByteArray ascii(0x80, Qt::Uninitialized);
    for (int b = 0; b < 0x80; ++b)
        ascii[b] = char(b);
    const QString asciiText = probe.decode(ascii);
    if (asciiText.size() != 0x80)
        return t;
    for (int b = 0; b < 0x80; ++b) {
        if (asciiText[b].unicode() != b)
            return t;
    }

    // Every pair followed by a line feed, which no pair can swallow: one
    // call, then one line per pair.
    QByteArray pairs;
    pairs.reserve(qsizetype(t.chars.size()) * 3);
    for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
        for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
            pairs.append(char(lead));
            pairs.append(char(trail));
            pairs.append('\n');
        }
    }
    const QString text = probe.decode(pairs);
    std::size_t index = 0;
    qsizetype from = 0;
    while (from < text.size() && index < t.chars.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            break;
        if (end - from == 1) {
            const char16_t c = text[from].unicode();
            const bool regular = c >= 0x80 && c != 0xFFFD && !QChar::isSurrogate(c);
            t.chars[index] = regular ? c : 0;
        }
        ++index;
        from = end + 1;
    }
    t.usable = index == t.chars.size() && from == text.size();
    return t;
}

const PairTable &table()
{
    static const PairTable t = buildTable();
    return t;
}

// Copies the ASCII run starting at in[i] into out; returns where it ended.
qsizetype widenAscii(const uchar *in, qsizetype i, qsizetype n, char16_t *&out)
{
    // Eight bytes at a time while none has its high bit set.
    while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
        for (int k = 0; k < 8; ++k)
            out[k] = in[i + k];
        out += 8;
        i += 8;
    }
    while (i < n && in[i] < 0x80)
        *out++ = in[i++];
    return i;
}

bool isLead(uchar b)
{
    return b >= kLeadFirst && b <= kLeadLast;
}

// Decodes in[i, n) by the table into out. Returns n when all of it was
// regular, else the offset of the first byte the table cannot take: an
// irregular byte or pair, or a lead byte that is the last byte.
qsizetype decodeByTable(const PairTable &t, const uchar *in, qsizetype i, qsizetype n,
                        char16_t *&out)
{
    while (i < n) {
        i = widenAscii(in, i, n, out);
        if (i == n || !isLead(in[i]) || i + 1 == n)
            return i;
        const char16_t c = t.at(in[i], in[i + 1]);
        if (c == 0)
            return i;
        *out++ = c;
        i += 2;
    }
    return i;
}

} // namespace

QString fromGbk(QByteArrayView bytes)
{
    const PairTable &t = table();
    if (t.usable) {
        const auto *in = reinterpret_cast<const uchar *>(bytes.data());
        QString out(bytes.size(), Qt::Uninitialized);
        char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
        char16_t *o = begin;
        if (decodeByTable(t, in, 0, bytes.size(), o) == bytes.size()) {
            out.resize(o - begin);
            return out;
        }
    }
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray toGbk(const QString &text)
{
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

struct GbkStreamDecoder::Impl
{
    QStringDecoder decoder{"GBK"};
    // After a hand-over the converter may hold bytes of its own, so it keeps
    // whole chunks until one ends in a byte that can neither start nor
    // continue a pair.
    bool converterActive = false;
    int lead = -1; // a lead byte the table path holds back

    QString viaConverter(QByteArrayView rest, QString head)
    {
        head += decoder.decode(rest);
        if (!rest.isEmpty())
            converterActive = uchar(rest.back()) >= kTrailFirst;
        return head;
    }
};

GbkStreamDecoder::GbkStreamDecoder()
    : m_impl(std::make_unique<Impl>())
{
}

// Here, where Impl is complete.
GbkStreamDecoder::~GbkStreamDecoder() = default;

QString GbkStreamDecoder::decode(QByteArrayView bytes)
{
    Impl &d = *m_impl;
    const PairTable &t = table();
    if (!t.usable || d.converterActive)
        return d.viaConverter(bytes, QString());
    if (bytes.isEmpty())
        return QStringLiteral(""); // empty, not null, as the converter gives it

    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = begin;
    qsizetype i = 0;
    if (d.lead >= 0) {
        const char16_t c = t.at(uchar(d.lead), in[0]);
        if (c == 0) {
            // The held byte goes to the converter with the rest.
            QByteArray rest(1, char(d.lead));
            rest.append(bytes);
            d.lead = -1;
            return d.viaConverter(rest, QString());
        }
        *o++ = c;
        d.lead = -1;
        i = 1;
    }
    i = decodeByTable(t, in, i, n, o);
    out.resize(o - begin);
    if (i == n)
        return out;
    if (i + 1 == n && isLead(in[i])) {
        d.lead = in[i];
        return out;
    }
    return d.viaConverter(bytes.sliced(i), std::move(out));
}

void GbkStreamDecoder::reset()
{
    m_impl->decoder.resetState();
    m_impl->converterActive = false;
    m_impl->lead = -1;
}

} // namespace olt::base

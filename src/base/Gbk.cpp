#include "base/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace olt::base {

namespace {

constexpr int kLeadFirst = 0x81;
constexpr int kLeadLast = 0xFE;

bool isLead(uchar b)
{
    return b >= kLeadFirst && b <= kLeadLast;
}

// The library converter. Qt's Windows build has no ICU and so no GBK of its
// own: there Windows' code page 936 converts.
#ifdef Q_OS_WIN
constexpr UINT kGbkCodePage = 936;

bool converterValid()
{
    return IsValidCodePage(kGbkCodePage) != 0;
}

QString convertFrom(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("");
    const int size =
        MultiByteToWideChar(kGbkCodePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(kGbkCodePage, 0, bytes.data(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), size);
    return out;
}

std::optional<QString> convertStrictly(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("");
    // The shape first, as not every Windows (nor Wine) refuses a lead byte
    // without its trail: 0xFF, or a lead byte not followed by 0x40-0xFE
    // (0x7F excepted), is no GBK.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b == 0xFF)
            return std::nullopt;
        if (!isLead(b))
            continue;
        const uchar trail = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : 0;
        if (trail < 0x40 || trail > 0xFE || trail == 0x7F)
            return std::nullopt;
        ++i;
    }
    const int size = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                         int(bytes.size()), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), size);
    return out;
}

QByteArray convertTo(const QString &text)
{
    if (text.isEmpty())
        return QByteArray("");
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size =
        WideCharToMultiByte(kGbkCodePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray out(size, Qt::Uninitialized);
    WideCharToMultiByte(kGbkCodePage, 0, wide, int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// Holds a lead byte that ends a piece until the next piece brings its trail.
class StreamConverter
{
public:
    QString decode(QByteArrayView bytes)
    {
        QByteArray data = m_held;
        data.append(bytes);
        m_held.clear();
        qsizetype i = 0;
        while (i < data.size()) {
            const uchar b = uchar(data.at(i));
            if (isLead(b) && i + 1 == data.size()) {
                m_held = data.sliced(i);
                data.truncate(i);
                break;
            }
            i += isLead(b) ? 2 : 1;
        }
        return convertFrom(data);
    }
    void resetState() { m_held.clear(); }

private:
    QByteArray m_held;
};
#else
bool converterValid()
{
    return QStringDecoder("GBK", QStringDecoder::Flag::Stateless).isValid();
}

QString convertFrom(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QString> convertStrictly(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray convertTo(const QString &text)
{
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

class StreamConverter
{
public:
    QString decode(QByteArrayView bytes) { return m_decoder.decode(bytes); }
    void resetState() { m_decoder.resetState(); }

private:
    QStringDecoder m_decoder{"GBK"};
};
#endif

// Replies are mostly ASCII with two-byte characters between and arrive a
// kilobyte at a time, where the library converter's cost per call and per
// byte shows. So the converter fills a table of every two-byte character
// once; any byte sequence the table does not hold as one regular character
// (0x80, 0xFF, an unassigned or malformed pair) is left to the converter
// itself, which then decides exactly as before.
constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFE;
constexpr int kTrails = kTrailLast - kTrailFirst + 1;

constexpr int kLeads = kLeadLast - kLeadFirst + 1;

// Each lead byte's row is filled on first use: a reply needs only the few
// rows its characters fall in, and a short run should not pay for the rest.
class PairTable
{
public:
    PairTable()
        : m_usable(asciiIsItself())
    {
    }

    bool usable() const { return m_usable; }

    // 0 where the pair is not one regular character.
    char16_t at(uchar lead, uchar trail)
    {
        if (trail < kTrailFirst || trail > kTrailLast)
            return 0;
        const int row = lead - kLeadFirst;
        if (!m_filled[std::size_t(row)].load(std::memory_order_acquire))
            fill(row);
        return m_chars[std::size_t(row * kTrails + (trail - kTrailFirst))];
    }

private:
    static bool asciiIsItself()
    {
        if (!converterValid())
            return false;
        QByteArray ascii(0x80, Qt::Uninitialized);
        for (int b = 0; b < 0x80; ++b)
            ascii[b] = char(b);
        const QString asciiText = convertFrom(ascii);
        if (asciiText.size() != 0x80)
            return false;
        for (int b = 0; b < 0x80; ++b) {
            if (asciiText[b].unicode() != b)
                return false;
        }
        return true;
    }

    void fill(int row)
    {
        const std::lock_guard<std::mutex> lock(m_fill);
        if (m_filled[std::size_t(row)].load(std::memory_order_relaxed))
            return;
        // Every pair followed by a line feed, which no pair can swallow: one
        // call, then one line per pair. A row that does not come back so
        // stays empty, and its pairs go to the converter.
        QByteArray pairs;
        pairs.reserve(kTrails * 3);
        for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
            pairs.append(char(kLeadFirst + row));
            pairs.append(char(trail));
            pairs.append('\n');
        }
        const QString text = convertFrom(pairs);
        std::array<char16_t, kTrails> chars{};
        int index = 0;
        qsizetype from = 0;
        while (from < text.size() && index < kTrails) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
            if (end < 0)
                break;
            if (end - from == 1) {
                const char16_t c = text[from].unicode();
                const bool regular = c >= 0x80 && c != 0xFFFD && !QChar::isSurrogate(c);
                chars[std::size_t(index)] = regular ? c : 0;
            }
            ++index;
            from = end + 1;
        }
        if (index == kTrails && from == text.size())
            std::copy(chars.begin(), chars.end(), m_chars.begin() + row * kTrails);
        m_filled[std::size_t(row)].store(true, std::memory_order_release);
    }

    const bool m_usable;
    std::mutex m_fill;
    std::array<std::atomic<bool>, kLeads> m_filled{};
    std::array<char16_t, kLeads * kTrails> m_chars{};
};

PairTable &table()
{
    static PairTable t;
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

// Decodes in[i, n) by the table into out. Returns n when all of it was
// regular, else the offset of the first byte the table cannot take: an
// irregular byte or pair, or a lead byte that is the last byte.
qsizetype decodeByTable(PairTable &t, const uchar *in, qsizetype i, qsizetype n, char16_t *&out)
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

// The text when the table holds every character of it (regular text).
std::optional<QString> byTable(QByteArrayView bytes)
{
    PairTable &t = table();
    if (!t.usable())
        return std::nullopt;
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = begin;
    if (decodeByTable(t, in, 0, bytes.size(), o) != bytes.size())
        return std::nullopt;
    out.resize(o - begin);
    return out;
}

} // namespace

QString fromGbk(QByteArrayView bytes)
{
    if (std::optional<QString> text = byTable(bytes))
        return *std::move(text);
    return convertFrom(bytes);
}

std::optional<QString> fromGbkStrictly(QByteArrayView bytes)
{
    // Regular text needs no second look.
    if (std::optional<QString> text = byTable(bytes))
        return text;
    return convertStrictly(bytes);
}

QByteArray toGbk(const QString &text)
{
    return convertTo(text);
}

QString firstNonGbkCharacter(const QString &text)
{
    if (fromGbk(toGbk(text)) == text)
        return {};
    const auto widthAt = [&text](qsizetype i) -> qsizetype {
        return text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                       text.at(i + 1).isLowSurrogate()
                   ? 2
                   : 1;
    };
    for (qsizetype i = 0; i < text.size(); i += widthAt(i)) {
        const QString character = text.sliced(i, widthAt(i));
        if (fromGbk(toGbk(character)) != character)
            return character;
    }
    // Every character comes back alone: the first whose prefix does not.
    for (qsizetype i = 0; i < text.size(); i += widthAt(i)) {
        const QString prefix = text.left(i + widthAt(i));
        if (fromGbk(toGbk(prefix)) != prefix)
            return text.sliced(i, widthAt(i));
    }
    return {};
}

struct GbkStreamDecoder::Impl
{
    StreamConverter decoder;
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
    PairTable &t = table();
    if (!t.usable() || d.converterActive)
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

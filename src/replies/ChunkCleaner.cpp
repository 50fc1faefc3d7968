#include "replies/ChunkCleaner.h"

#include "base/Gbk.h"

#include <cstdint>
#include <cstring>

namespace olt::replies {

namespace {

constexpr char kEsc = '\x1b';
constexpr qsizetype kMaxCsi = 32;   // longer "sequences" are garbage, not held
constexpr int kMaxEraseWidth = 255; // widest erase unit taken as a unit
const QByteArrayView kBlankBack(" \x1b[1D");

enum : qsizetype { kIncomplete = -1, kMalformed = -2 };

// Length of the CSI sequence starting at data[i] (ESC '['), or kIncomplete
// when the data ends inside it, or kMalformed.
qsizetype csiLength(QByteArrayView data, qsizetype i)
{
    qsizetype j = i + 2;
    const qsizetype n = data.size();
    while (j < n && j - i < kMaxCsi && uchar(data[j]) >= 0x30 && uchar(data[j]) <= 0x3f)
        ++j;
    while (j < n && j - i < kMaxCsi && uchar(data[j]) >= 0x20 && uchar(data[j]) <= 0x2f)
        ++j;
    if (j - i >= kMaxCsi)
        return kMalformed;
    if (j >= n)
        return kIncomplete;
    if (uchar(data[j]) >= 0x40 && uchar(data[j]) <= 0x7e)
        return j - i + 1;
    return kMalformed;
}

// n of an "ESC[nD" sequence, 0 when the sequence is something else.
int eraseWidth(QByteArrayView csi)
{
    if (csi.size() < 4 || csi.back() != 'D')
        return 0;
    int n = 0;
    for (qsizetype k = 2; k + 1 < csi.size(); ++k) {
        const char c = csi[k];
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
        if (n > kMaxEraseWidth)
            return 0;
    }
    return n;
}

bool isProperPrefixAtEnd(QByteArrayView data, qsizetype i, QByteArrayView whole)
{
    const qsizetype rest = data.size() - i;
    return rest < whole.size() && whole.first(rest) == data.sliced(i);
}

// The next byte at or after `from` that may start something to remove
// (ESC, BEL, NUL), or n. Blanks matter only before an ESC or at the end.
qsizetype nextSpecial(const char *p, qsizetype from, qsizetype n)
{
    // Eight bytes at a time past words that hold none of the three.
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    auto hasZeroByte = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    qsizetype i = from;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (hasZeroByte(w) || hasZeroByte(w ^ (ones * std::uint64_t(kEsc))) ||
            hasZeroByte(w ^ (ones * 0x07)))
            break;
    }
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == kEsc || c == '\a' || c == '\0')
            return i;
    }
    return n;
}

} // namespace

const QByteArray &ChunkCleaner::pagingPrompt()
{
    static const QByteArray prompt =
        base::toGbk(QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----"));
    return prompt;
}

QByteArray ChunkCleaner::clean(QByteArrayView data, bool *removed, qsizetype *holdFrom)
{
    // Text is copied in runs between the bytes that may start a sequence.
    QByteArray out;
    out.reserve(data.size());
    bool cut = false;
    const qsizetype n = data.size();
    const char *p = data.data();
    qsizetype hold = n;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype j = nextSpecial(p, i, n);
        if (j == n) {
            // A final blank may be the start of " ESC[1D".
            qsizetype end = n;
            if (p[n - 1] == ' ') {
                end = n - 1;
                hold = end;
            }
            out.append(p + i, end - i);
            break;
        }
        const char c = p[j];
        if (c != kEsc) {
            out.append(p + i, j - i);
            i = j + 1;
            cut = true;
            continue;
        }
        // A blank right before the ESC, not yet taken, may begin " ESC[1D".
        if (j > i && p[j - 1] == ' ') {
            if (data.sliced(j - 1).startsWith(kBlankBack)) {
                out.append(p + i, j - 1 - i);
                i = j - 1 + kBlankBack.size();
                cut = true;
                continue;
            }
            if (isProperPrefixAtEnd(data, j - 1, kBlankBack)) {
                out.append(p + i, j - 1 - i);
                hold = j - 1;
                break;
            }
        }
        out.append(p + i, j - i);
        i = j;
        if (i + 1 >= n) {
            hold = i;
            break;
        }
        if (data[i + 1] != '[') {
            out.append(kEsc); // ESC without "[" is kept
            ++i;
            continue;
        }
        const qsizetype len = csiLength(data, i);
        if (len == kIncomplete) {
            hold = i;
            break;
        }
        cut = true;
        if (len == kMalformed) {
            i += 2;
            continue;
        }
        const QByteArrayView csi = data.sliced(i, len);
        const int width = eraseWidth(csi);
        if (width > 0) {
            // The paging erase unit goes as a whole, blanks included.
            qsizetype k = i + len;
            int blanks = 0;
            while (k < n && p[k] == ' ' && blanks < width) {
                ++k;
                ++blanks;
            }
            if (data.sliced(k).startsWith(csi)) {
                i = k + len;
                continue;
            }
            if (isProperPrefixAtEnd(data, k, csi)) {
                hold = i;
                break;
            }
        }
        i += len;
    }
    if (removed)
        *removed = cut;
    if (holdFrom)
        *holdFrom = hold;
    return out;
}

ChunkCleaner::Result ChunkCleaner::feed(QByteArrayView chunk)
{
    // Only a chunk that continues held-back bytes needs copying first.
    QByteArray joined;
    QByteArrayView data = chunk;
    if (!m_pending.isEmpty()) {
        joined = m_pending;
        joined.append(chunk);
        data = joined;
        m_pending.clear();
    }

    Result result;
    qsizetype holdFrom = data.size();
    result.bytes = clean(data, &result.removed, &holdFrom);
    bool heldBlank = false;
    if (holdFrom < data.size()) {
        m_pending = data.sliced(holdFrom).toByteArray();
        if (m_pending != " ")
            return result; // inside an escape sequence
        m_pending.clear();
        // "BEL blank" and the like: a lone blank left over is dropped, even
        // while it waits to see whether " ESC[1D" follows.
        if (result.removed && result.bytes.isEmpty())
            return result;
        // The blank may as well belong to the paging prompt; decided below.
        result.bytes.append(' ');
        heldBlank = true;
    }

    // A paging prompt cut by the chunk boundary would go unanswered and stall
    // the listing: keep its start back until the rest arrives. Only the end
    // of the chunk can hold such a start; a whole prompt there limits it.
    const QByteArrayView prompt = pagingPrompt();
    const QByteArrayView bytes = result.bytes;
    const qsizetype tail = qMax<qsizetype>(0, bytes.size() - (2 * prompt.size() - 2));
    const qsizetype last = bytes.sliced(tail).lastIndexOf(prompt);
    const qsizetype after = last < 0 ? 0 : tail + last + prompt.size();
    const qsizetype room = bytes.size() - after;
    qsizetype keep = heldBlank ? 1 : 0;
    for (qsizetype k = qMin<qsizetype>(prompt.size() - 1, room); k > keep; --k) {
        if (bytes[bytes.size() - k] == prompt[0] && bytes.endsWith(prompt.first(k))) {
            keep = k;
            break;
        }
    }
    if (keep > 0) {
        m_pending = result.bytes.right(keep);
        result.bytes.chop(keep);
    }
    return result;
}

} // namespace olt::replies

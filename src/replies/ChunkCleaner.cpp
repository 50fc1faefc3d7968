#include "replies/ChunkCleaner.h"

#include "app/Gbk.h"

namespace olt::replies {

namespace {

constexpr char kEsc = '\x1b';
constexpr qsizetype kMaxCsi = 32;       // longer "sequences" are garbage, not held
constexpr int kMaxEraseWidth = 255;     // widest erase unit taken as a unit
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

} // namespace

const QByteArray &ChunkCleaner::pagingPrompt()
{
    static const QByteArray prompt =
        app::toGbk(QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----"));
    return prompt;
}

QByteArray ChunkCleaner::clean(QByteArrayView data, bool *removed, qsizetype *holdFrom)
{
    QByteArray out;
    out.reserve(data.size());
    bool cut = false;
    const qsizetype n = data.size();
    qsizetype hold = n;
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == ' ') {
            if (data.sliced(i).startsWith(kBlankBack)) {
                i += kBlankBack.size();
                cut = true;
                continue;
            }
            if (isProperPrefixAtEnd(data, i, kBlankBack)) {
                hold = i;
                break;
            }
        } else if (c == '\a' || c == '\0') {
            ++i;
            cut = true;
            continue;
        } else if (c == kEsc) {
            if (i + 1 >= n) {
                hold = i;
                break;
            }
            if (data[i + 1] == '[') {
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
                    qsizetype j = i + len;
                    int blanks = 0;
                    while (j < n && data[j] == ' ' && blanks < width) {
                        ++j;
                        ++blanks;
                    }
                    if (data.sliced(j).startsWith(csi)) {
                        i = j + len;
                        continue;
                    }
                    if (isProperPrefixAtEnd(data, j, csi)) {
                        hold = i;
                        break;
                    }
                }
                i += len;
                continue;
            }
        }
        out.append(c);
        ++i;
    }
    if (removed)
        *removed = cut;
    if (holdFrom)
        *holdFrom = hold;
    return out;
}

ChunkCleaner::Result ChunkCleaner::feed(QByteArrayView chunk)
{
    QByteArray data = m_pending;
    data.append(chunk);
    m_pending.clear();

    Result result;
    qsizetype holdFrom = data.size();
    result.bytes = clean(data, &result.removed, &holdFrom);
    bool heldBlank = false;
    if (holdFrom < data.size()) {
        m_pending = data.mid(holdFrom);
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
    // the listing: keep its start back until the rest arrives.
    const QByteArray &prompt = pagingPrompt();
    const qsizetype last = result.bytes.lastIndexOf(prompt);
    const qsizetype after = last < 0 ? 0 : last + prompt.size();
    const qsizetype room = result.bytes.size() - after;
    qsizetype keep = heldBlank ? 1 : 0;
    for (qsizetype k = qMin<qsizetype>(prompt.size() - 1, room); k > keep; --k) {
        if (result.bytes.endsWith(QByteArrayView(prompt).first(k))) {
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

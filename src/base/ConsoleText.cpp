/*
 * Keeps the console text as fixed blocks of kBlockChars characters plus the start offset of every
 * line and the index of the longest line. append splits the input at each CR and hands the runs to
 * appendRun, which fills the last block, opens a new one when it is full, and records a line start
 * after each LF. keepTail drops leading blocks and shifts the line starts back by the cut. Each
 * block keeps characters below 0x100 as one byte each, and every other character (and NUL) in
 * order in a side string, marked by a zero byte. A per-256-character count locates those side
 * characters, and the block turns into plain UTF-16 once they pass half a block.
 */
#include "base/ConsoleText.h"

#include <algorithm>

namespace olt::base {

static_assert(ConsoleText::kBlockChars <= 0x10000, "counts within a block fit 16 bits");

bool ConsoleText::append(QStringView text)
{
    const qsizetype from = m_size;
    // CR LF from the wire is one line break; a CR of its own shows nothing.
    for (qsizetype at = 0; at < text.size();) {
        // Each CR is skipped and the text between CRs goes on as one run, so "a\r\nb" appends "a"
        // and then "\nb".
        qsizetype cr = text.indexOf(QLatin1Char('\r'), at);
        if (cr < 0)
            cr = text.size();
        appendRun(text.sliced(at, cr - at));
        at = cr + 1;
    }
    // Nothing was added when the text is empty or holds only CRs.
    if (m_size == from)
        return false;
    // appendRun only checks lines it closes, so the open last line, which may have grown, is
    // checked here.
    const int last = lineCount() - 1;
    if (lineLength(last) > lineLength(m_longestLine))
        m_longestLine = last;
    return true;
}

void ConsoleText::appendRun(QStringView run)
{
    while (!run.isEmpty()) {
        // Every block but the last stays full, so position / kBlockChars always names the block
        // that at() and mid() read.
        if (m_blocks.isEmpty() || m_blocks.last().size() == kBlockChars)
            m_blocks.append(Block());
        Block &block = m_blocks.last();
        const QStringView piece = run.first(qMin(run.size(), kBlockChars - block.size()));
        block.append(piece);
        for (qsizetype at = piece.indexOf(QLatin1Char('\n')); at >= 0;
             at = piece.indexOf(QLatin1Char('\n'), at + 1)) {
            // This is the line that the LF closes, taken before its successor's start is recorded.
            const int closed = lineCount() - 1;
            // m_size is the absolute offset where this piece begins, so the new line starts just
            // past the LF.
            m_lineStarts.append(m_size + at + 1);
            if (lineLength(closed) > lineLength(m_longestLine))
                m_longestLine = closed;
        }
        m_size += piece.size();
        run = run.sliced(piece.size());
    }
}

void ConsoleText::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_lineStarts = {0};
    m_longestLine = 0;
}

qsizetype ConsoleText::keepTail(qsizetype maxChars)
{
    if (characterCount() <= maxChars)
        return 0;
    // Whole blocks go, at least down to three quarters of the cap.
    const qsizetype blocks = qMin(
        (characterCount() - maxChars / 4 * 3 + kBlockChars - 1) / kBlockChars, m_blocks.size());
    // If every block is dropped, the partial last block holds fewer than kBlockChars characters,
    // so the cut is capped at m_size.
    const qsizetype cut = qMin(blocks * kBlockChars, m_size);
    m_blocks.remove(0, blocks);
    m_size -= cut;
    // The line the cut falls in becomes the first, from the cut on.
    const auto kept = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), cut);
    QList<qsizetype> starts{0};
    starts.reserve(m_lineStarts.cend() - kept + 1);
    for (auto it = kept; it != m_lineStarts.cend(); ++it)
        starts.append(*it - cut);
    m_lineStarts = std::move(starts);
    // The old longest line may have been dropped, so all lines are scanned again.
    m_longestLine = 0;
    for (int i = 1; i < lineCount(); ++i) {
        if (lineLength(i) > lineLength(m_longestLine))
            m_longestLine = i;
    }
    return cut;
}

QString ConsoleText::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return QString();
    return mid(m_lineStarts.at(index), lineLength(index));
}

QString ConsoleText::mid(qsizetype from, qsizetype count) const
{
    QString out;
    out.reserve(count);
    while (count > 0) {
        // Expects from + count to lie within size(); the division works because the earlier blocks
        // are full.
        const Block &block = m_blocks.at(from / kBlockChars);
        const qsizetype offset = from % kBlockChars;
        const qsizetype take = qMin(count, block.size() - offset);
        block.appendTo(out, offset, take);
        from += take;
        count -= take;
    }
    return out;
}

ConsoleText::Block::Block()
{
    m_narrow.reserve(kBlockChars);
}

qsizetype ConsoleText::Block::othersBefore(qsizetype i) const
{
    const qsizetype stretch = i / kStretch;
    const char *first = m_narrow.constData() + stretch * kStretch;
    // Adds the stored count at the start of i's stretch to the zero bytes between there and i. For
    // example, i = 600 takes the count at 512 plus the zeros in 512..599.
    return m_othersAtStretch.at(stretch) + std::count(first, m_narrow.constData() + i, '\0');
}

QChar ConsoleText::Block::at(qsizetype i) const
{
    if (m_wide)
        return m_utf16.at(i);
    if (const char c = m_narrow.at(i))
        return QLatin1Char(c);
    return m_others.at(othersBefore(i));
}

void ConsoleText::Block::append(QStringView piece)
{
    if (m_wide) {
        m_utf16.append(piece);
        return;
    }
    const qsizetype start = m_narrow.size();
    m_narrow.resize(start + piece.size());
    char *out = m_narrow.data() + start;
    for (qsizetype k = 0; k < piece.size(); ++k) {
        // The count is recorded before this character is classified, so it covers only the
        // characters before the stretch.
        if ((start + k) % kStretch == 0)
            m_othersAtStretch.append(quint16(m_others.size()));
        const QChar c = piece[k];
        // NUL goes to m_others because a zero byte is the marker.
        if (c.unicode() < 0x100 && !c.isNull()) {
            out[k] = char(c.unicode());
            continue;
        }
        out[k] = 0;
        m_others.append(c);
        // Past half the block, a byte and two more for each of them cost
        // more than UTF-16.
        if (m_others.size() > kBlockChars / 2) {
            // Keeps the bytes up to the character just stored, converts them, and then appends the
            // rest of the piece as UTF-16.
            m_narrow.truncate(start + k + 1);
            widen();
            m_utf16.append(piece.sliced(k + 1));
            return;
        }
    }
}

void ConsoleText::Block::appendTo(QString &out, qsizetype from, qsizetype count) const
{
    if (m_wide) {
        out.append(QStringView(m_utf16).sliced(from, count));
        return;
    }
    // base maps a block position to its index in out, so each zero placeholder, written as NUL by
    // the Latin-1 append, is overwritten in place.
    const qsizetype base = out.size() - from;
    const char *narrow = m_narrow.constData();
    out.append(QLatin1StringView(narrow + from, count));
    const char *end = narrow + from + count;
    const char *zero = std::find(narrow + from, end, '\0');
    if (zero == end)
        return;
    qsizetype other = othersBefore(zero - narrow);
    QChar *chars = out.data();
    for (; zero != end; zero = std::find(zero + 1, end, '\0'))
        chars[base + (zero - narrow)] = m_others.at(other++);
}

void ConsoleText::Block::widen()
{
    QString text;
    text.reserve(kBlockChars);
    // This must run while m_wide is still false, because appendTo reads the narrow form.
    appendTo(text, 0, m_narrow.size());
    m_utf16 = std::move(text);
    m_narrow = QByteArray();
    m_others = QString();
    m_othersAtStretch = {};
    m_wide = true;
}

} // namespace olt::base

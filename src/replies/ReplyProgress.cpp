#include "replies/ReplyProgress.h"

namespace olt::replies {

namespace {

// A hand-made scan: this runs on every line of every reply as it arrives.
class Scan
{
public:
    explicit Scan(QStringView line)
        : m_s(line)
    {
    }

    // Blanks, and whether there was one.
    bool blanks()
    {
        const qsizetype from = m_i;
        while (m_i < m_s.size() && (m_s[m_i] == u' ' || m_s[m_i] == u'\t' || m_s[m_i] == u'\r'))
            ++m_i;
        return m_i > from;
    }
    bool number(quint64 &value)
    {
        const qsizetype from = m_i;
        value = 0;
        while (m_i < m_s.size() && m_s[m_i] >= u'0' && m_s[m_i] <= u'9' && m_i - from < 6)
            value = value * 10 + (m_s[m_i++].unicode() - u'0');
        return m_i > from && (m_i >= m_s.size() || !m_s[m_i].isDigit());
    }
    bool literal(QStringView text)
    {
        if (!m_s.mid(m_i).startsWith(text))
            return false;
        m_i += text.size();
        return true;
    }
    // "-", or a reading such as "-18.42".
    bool reading()
    {
        literal(u"-");
        const qsizetype from = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
            ++m_i;
        return m_i > from || (m_i > 0 && m_s[m_i - 1] == u'-');
    }
    bool atEndOrBlank() const
    {
        return m_i >= m_s.size() || m_s[m_i] == u' ' || m_s[m_i] == u'\t' || m_s[m_i] == u'\r';
    }
    QChar peek() const { return m_i < m_s.size() ? m_s[m_i] : QChar(); }
    // "f/s/p", blanks allowed around the slashes.
    bool fsp(quint64 &f, quint64 &s, quint64 &p)
    {
        return number(f) && (blanks(), literal(u"/")) && (blanks(), number(s)) &&
               (blanks(), literal(u"/")) && (blanks(), number(p));
    }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

// Keys of table rows (F/S/P and ID) and of optical readings (ID alone) apart.
constexpr quint64 kOpticalKey = quint64(1) << 63;

} // namespace

void ReplyProgress::add(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n')
            continue;
        if (m_partial.isEmpty()) {
            line(text.mid(start, i - start));
        } else {
            m_partial.append(text.mid(start, i - start));
            line(m_partial);
            m_partial.clear();
        }
        start = i + 1;
    }
    // A line longer than any table row is no row: it is not kept whole.
    constexpr qsizetype kLongestRow = 400;
    if (m_partial.size() + (text.size() - start) <= kLongestRow)
        m_partial.append(text.mid(start));
    else
        m_partial.clear();
}

void ReplyProgress::clear()
{
    m_partial.clear();
    m_keys.clear();
    m_entries = 0;
}

void ReplyProgress::line(QStringView line)
{
    Scan scan(line);
    scan.blanks();
    const QChar first = scan.peek();
    if (first.isDigit()) {
        Scan table = scan;
        quint64 f = 0, s = 0, p = 0, id = 0;
        // A table row: "0/ 1/3    0  …"
        if (table.fsp(f, s, p) && table.blanks() && table.number(id) && table.atEndOrBlank()) {
            m_keys.insert((f << 48) | (s << 32) | (p << 16) | id);
            return;
        }
        // A port's optical readings: "  7  -27.65  2.08  …"
        if (scan.number(id) && scan.blanks() && scan.reading() && scan.blanks() && scan.reading() &&
            scan.atEndOrBlank())
            m_keys.insert(kOpticalKey | id);
        return;
    }
    // An entry of the vertical layout: "F/S/P               : 0/1/0"
    quint64 f = 0, s = 0, p = 0;
    if ((scan.literal(u"F/S/P") || scan.literal(u"框/槽/端口")) && (scan.blanks(), true) &&
        scan.literal(u":") && (scan.blanks(), true) && scan.fsp(f, s, p))
        ++m_entries;
}

} // namespace olt::replies

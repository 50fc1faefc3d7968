#include "replies/ReplyProgress.h"

#include <QRegularExpression>

namespace olt::replies {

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
    static const QRegularExpression row(
        QStringLiteral("^\\s*(\\d+)\\s*/\\s*(\\d+)\\s*/\\s*(\\d+)\\s+(\\d+)(?:\\s|$)"));
    // A port's optical readings: ONT ID, then readings or "-".
    static const QRegularExpression optical(
        QStringLiteral("^\\s*(\\d+)\\s+(?:-?\\d+\\.\\d+|-)\\s+(?:-?\\d+\\.\\d+|-)(?:\\s|$)"));
    static const QRegularExpression entry(
        QStringLiteral("^\\s*(?:F/S/P|框/槽/端口)\\s*:\\s*\\d+\\s*/\\s*\\d+\\s*/\\s*\\d+"));
    const QRegularExpressionMatch m = row.match(line);
    if (m.hasMatch()) {
        m_keys.insert(m.captured(1) + u'/' + m.captured(2) + u'/' + m.captured(3) + u' ' +
                      m.captured(4));
    } else if (entry.match(line).hasMatch()) {
        ++m_entries;
    } else if (const QRegularExpressionMatch o = optical.match(line); o.hasMatch()) {
        m_keys.insert(o.captured(1));
    }
}

} // namespace olt::replies

#include "verdicts/ReplyExcerpt.h"

namespace olt::verdicts {

namespace {

// A line costs its characters and its line break.
qsizetype costOf(QStringView line)
{
    return line.size() + 1;
}

} // namespace

QString ReplyExcerpt::omissionText(qsizetype lines, qsizetype chars)
{
    return QStringLiteral("……（此处省略 %1 行，%2 个字符）……").arg(lines).arg(chars);
}

void ReplyExcerpt::append(QStringView line)
{
    const qsizetype cost = costOf(line);
    if (m_head < 0) {
        if (m_headChars + cost <= kHeadChars) {
            m_lines.append(line.toString());
            m_headChars += cost;
            return;
        }
        m_head = m_lines.size(); // the head is full: the tail begins
    }
    m_lines.append(line.toString());
    m_tailChars += cost;
    if (m_tailChars <= kTailChars + kTailSlack)
        return;
    // Drop the oldest tail lines down to kTailChars, keeping at least the newest.
    const bool marked = m_omittedLines > 0;
    const qsizetype first = m_head + (marked ? 1 : 0);
    qsizetype drop = 0;
    while (first + drop < m_lines.size() - 1 && m_tailChars > kTailChars) {
        const qsizetype c = costOf(m_lines.at(first + drop));
        m_tailChars -= c;
        m_omittedChars += c - 1;
        ++drop;
    }
    if (drop == 0)
        return;
    m_lines.remove(first, drop);
    m_omittedLines += drop;
    if (!marked)
        m_lines.insert(m_head, QString());
    m_lines[m_head] = omissionText(m_omittedLines, m_omittedChars);
}

} // namespace olt::verdicts

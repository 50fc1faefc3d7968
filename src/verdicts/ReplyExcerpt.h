#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace olt::verdicts {

// The reply lines that followed one command's echo, as the detail shows
// them. A long reply keeps its head and its tail, with a line between them
// that says how much was left out, so a flood after an echo costs a bounded
// amount however long it runs.
class ReplyExcerpt
{
public:
    static constexpr qsizetype kHeadChars = 16 * 1024;
    // The tail is cut back to kTailChars once it passes kTailChars + kTailSlack,
    // so that dropping its oldest lines costs little per line.
    static constexpr qsizetype kTailChars = 32 * 1024;
    static constexpr qsizetype kTailSlack = 16 * 1024;

    void append(QStringView line);

    // The head, the line saying what was left out (when anything was), the tail.
    const QStringList &lines() const { return m_lines; }
    QStringList::const_iterator begin() const { return m_lines.cbegin(); }
    QStringList::const_iterator end() const { return m_lines.cend(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    qsizetype omittedLines() const { return m_omittedLines; }
    qsizetype omittedChars() const { return m_omittedChars; }

    // The line that stands for what was left out.
    static QString omissionText(qsizetype lines, qsizetype chars);

private:
    QStringList m_lines;
    qsizetype m_head = -1; // the head's line count once the tail has begun
    qsizetype m_headChars = 0;
    qsizetype m_tailChars = 0;
    qsizetype m_omittedLines = 0;
    qsizetype m_omittedChars = 0;
};

} // namespace olt::verdicts

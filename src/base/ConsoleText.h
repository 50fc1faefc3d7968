#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace olt::base {

// The console's text, one line per line break. Text only grows at its end
// (or loses its start past a cap), so it is kept in fixed blocks that are
// filled in turn, never moved, with the start of every line; appending costs
// a scan of the new text, and reading a line costs its length.
class ConsoleText
{
public:
    static constexpr qsizetype kBlockChars = 32 * 1024;

    // Appends text as the OLT sends it: lines end in CR LF (or LF), and a CR
    // of its own is dropped. False when nothing was added.
    bool append(QStringView text);
    void clear();
    // Past maxChars (counted as characterCount()), drops whole blocks from
    // the start, as many as it takes to come down to three quarters of it;
    // the line the cut falls in keeps its rest. Returns how many characters
    // went.
    qsizetype keepTail(qsizetype maxChars);

    qsizetype size() const { return m_size; }
    // As a text document counts: the characters and one closing paragraph.
    qsizetype characterCount() const { return m_size + 1; }
    QChar at(qsizetype position) const
    {
        return m_blocks.at(position / kBlockChars).at(position % kBlockChars);
    }
    QString mid(qsizetype from, qsizetype count) const;
    QString toPlainText() const { return mid(0, m_size); }
    bool endsWithLineBreak() const { return m_size > 0 && at(m_size - 1) == QLatin1Char('\n'); }

    int lineCount() const { return int(m_lineStarts.size()); }
    qsizetype lineStart(int index) const { return m_lineStarts.at(index); }
    // Before the line break that closes the line, or at the text's end.
    qsizetype lineEnd(int index) const
    {
        return index + 1 < lineCount() ? m_lineStarts.at(index + 1) - 1 : m_size;
    }
    // Empty for a line that does not exist.
    QString line(int index) const;
    // The line with the most characters (the first of them).
    int longestLine() const { return m_longestLine; }

private:
    // One block of the text. What the OLT prints is mostly ASCII with a few
    // Chinese words: a byte per character, and the others in order beside
    // it. A block where those are many is kept as UTF-16 instead.
    class Block
    {
    public:
        Block();
        qsizetype size() const { return m_wide ? m_utf16.size() : m_narrow.size(); }
        QChar at(qsizetype i) const;
        void append(QStringView piece);
        void appendTo(QString &out, qsizetype from, qsizetype count) const;

    private:
        static constexpr qsizetype kStretch = 256;
        qsizetype othersBefore(qsizetype i) const;
        void widen();

        QByteArray m_narrow; // 0 marks one of m_others
        QString m_others;
        QList<quint16> m_othersAtStretch; // how many come before each stretch of the block
        QString m_utf16;
        bool m_wide = false;
    };

    void appendRun(QStringView run);
    qsizetype lineLength(int index) const { return lineEnd(index) - m_lineStarts.at(index); }

    QList<Block> m_blocks; // all full but the last
    qsizetype m_size = 0;
    QList<qsizetype> m_lineStarts{0};
    int m_longestLine = 0;
};

} // namespace olt::base

#pragma once

#include <QList>
#include <QString>

namespace olt::sim {

// One command line cut into words. Blanks separate the words; double quotes
// keep blanks inside one word and are not part of it. Keyword tests ignore
// case, and every word keeps its column for the caret of an error reply.
class CommandLine
{
public:
    struct Word
    {
        QString text;
        int pos = 0;
    };

    // Reads the words after a command's keywords in order, by what the
    // device's syntax makes of each: a keyword, a number or a value.
    // index() is where the next word stands, for the caret of an error reply.
    class Reader
    {
    public:
        Reader(const CommandLine &line, int first)
            : m_line(&line)
            , m_next(first)
        {
        }
        int index() const { return m_next; }
        bool atEnd() const { return m_next >= m_line->size(); }
        // The next word in lower case, left in place.
        QString peek() const { return m_line->kw(m_next); }
        // Takes the next word when it is this keyword.
        bool take(const char *keyword);
        // Takes the next word when it is a number, into value.
        bool takeNumber(int &value);
        // Takes the next word, whatever it is; empty past the end.
        QString word();
        // Takes the rest of the line, without the quotes around it.
        QString rest();

    private:
        const CommandLine *m_line;
        int m_next;
    };

    CommandLine() = default;
    explicit CommandLine(const QString &line);

    const QString &text() const { return m_text; }
    int size() const { return int(m_words.size()); }
    bool isEmpty() const { return m_words.isEmpty(); }
    // The column of word i, or the end of the line past the last word.
    int column(int i) const { return i < size() ? m_words[i].pos : int(m_text.size()); }

    QString tok(int i) const { return i < size() ? m_words[i].text : QString(); }
    QString kw(int i) const { return tok(i).toLower(); }
    bool is(int i, const char *keyword) const;
    // The last word is this keyword.
    bool endsWith(const char *keyword) const { return !isEmpty() && is(size() - 1, keyword); }
    // Word i as a number; a leading '+' is no number to the device.
    bool intAt(int i, int &value) const;
    // The line from word i to its end, without the quotes around it.
    QString restFrom(int i) const;

    // F/S/P and F/S as the device reads them.
    static bool parseFsp(const QString &text, int &frame, int &slot, int &port);
    static bool parseFs(const QString &text, int &frame, int &slot);
    // 16 hex digits, or the readable form "KLVR-0A1B2C3D"; empty when neither.
    static QString normalizeSn(const QString &text);
    // 12 hex digits with or without '-', ':' or '.', as XXXX-XXXX-XXXX; empty when not a MAC.
    static QString normalizeMac(const QString &text);

private:
    QString m_text;
    QList<Word> m_words;
};

} // namespace olt::sim

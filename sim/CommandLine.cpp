/*
 * Cuts a command line into words once, keeping each word's text and its starting column in the
 * original line. The index-based queries return an empty word or false past the end, so callers
 * need no size checks. Reader walks the same words with a cursor that moves only when a word is
 * taken, so a handler can test one keyword after another. The static helpers check frame/slot/port
 * words and normalize serial numbers and MACs.
 */
#include "sim/CommandLine.h"

#include <QRegularExpression>

namespace olt::sim {

CommandLine::CommandLine(const QString &line)
    : m_text(line)
{
    // A word is either a double-quoted run, which may hold blanks, or a run of non-blanks. An
    // unclosed quote falls to the second choice and stays in the word.
    static const QRegularExpression word(QStringLiteral("\"[^\"]*\"|\\S+"));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(0);
        // The quotes are stripped, but the recorded start is the match's, so the column points at
        // the opening quote: for ont add 0 "my desc" the last word is my desc at column 10.
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) &&
            text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        m_words.append({text, int(m.capturedStart(0))});
    }
}

bool CommandLine::is(int i, const char *keyword) const
{
    return i < size() && m_words[i].text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool CommandLine::intAt(int i, int &value) const
{
    bool ok = false;
    value = tok(i).toInt(&ok);
    // toInt accepts a leading '+', so "+5" is refused here. A word past the end is empty and fails
    // toInt.
    return ok && !tok(i).startsWith(QLatin1Char('+'));
}

QString CommandLine::restFrom(int i) const
{
    if (i >= size())
        return {};
    // The rest is cut from the raw line, so blanks inside it keep their typed spacing. Quotes are
    // dropped only when they open and close the whole rest.
    QString rest = m_text.mid(m_words[i].pos).trimmed();
    if (rest.size() >= 2 && rest.startsWith(QLatin1Char('"')) && rest.endsWith(QLatin1Char('"')))
        rest = rest.mid(1, rest.size() - 2);
    return rest;
}

bool CommandLine::Reader::take(const char *keyword)
{
    // The cursor moves only on a match, so a failed take leaves the word for the next test.
    if (!m_line->is(m_next, keyword))
        return false;
    ++m_next;
    return true;
}

bool CommandLine::Reader::takeNumber(int &value)
{
    int number = 0;
    if (!m_line->intAt(m_next, number))
        return false;
    value = number;
    ++m_next;
    return true;
}

QString CommandLine::Reader::word()
{
    const QString text = m_line->tok(m_next);
    if (!atEnd())
        ++m_next;
    return text;
}

QString CommandLine::Reader::rest()
{
    const QString text = m_line->restFrom(m_next);
    // qMax keeps a cursor that is already past the end from moving back.
    m_next = qMax(m_next, m_line->size());
    return text;
}

bool CommandLine::parseFsp(const QString &text, int &frame, int &slot, int &port)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    bool a = false, b = false, c = false;
    frame = parts[0].toInt(&a);
    slot = parts[1].toInt(&b);
    port = parts[2].toInt(&c);
    // Slot and port must be below 256, the 8 bits Device::portKey gives them. "0/1/2" passes;
    // "0//2" fails toInt and "0/256/0" fails the range.
    return a && b && c && frame >= 0 && slot >= 0 && slot < 256 && port >= 0 && port < 256;
}

bool CommandLine::parseFs(const QString &text, int &frame, int &slot)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    bool a = false, b = false;
    frame = parts[0].toInt(&a);
    slot = parts[1].toInt(&b);
    return a && b && frame >= 0 && slot >= 0 && slot < 256;
}

QString CommandLine::normalizeSn(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    static const QRegularExpression readable(QStringLiteral("^([A-Za-z0-9]{4})-([0-9A-Fa-f]{8})$"));
    if (hex.match(text).hasMatch())
        return text.toUpper();
    const auto m = readable.match(text);
    if (m.hasMatch())
        return QString::fromLatin1(m.captured(1).toUpper().toLatin1().toHex()).toUpper() +
               m.captured(2).toUpper();
    return {};
}

QString CommandLine::normalizeMac(const QString &text)
{
    QString digits = text;
    // Any mix of the three separators is dropped before the 12-digit check, so "00e0.fc12.3456"
    // becomes "00E0-FC12-3456".
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char('.'));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (!hex.match(digits).hasMatch())
        return {};
    digits = digits.toUpper();
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 4) + QLatin1Char('-') + digits.mid(8);
}

} // namespace olt::sim

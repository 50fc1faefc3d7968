/*
 * Recognises the OLT prompt with one regular expression and builds the other checks on it.
 * endsAtPrompt tests a raw reply's last line, split cuts a line at its prompt, and echoes collects
 * the commands that a reply shows as typed.
 */
#include "connection/CliPrompt.h"

#include <QRegularExpression>

namespace olt::connection {

const QByteArray &CliPrompt::configView()
{
    static const QByteArray prompt = QByteArrayLiteral("(config)#");
    return prompt;
}

qsizetype CliPrompt::length(QStringView text)
{
    // A host name free of blanks and of the prompt's own punctuation, an optional bracketed view
    // without blanks, then # or >, matched only at the start: "MA5680T(config)#" gives 16.
    static const QRegularExpression prompt(
        QStringLiteral("^[^\\s#>()%{}]+(?:\\([^)\\s]*\\))?[#>]"));
    const QRegularExpressionMatch m = prompt.match(text);
    return m.hasMatch() ? m.capturedLength() : 0;
}

bool CliPrompt::endsAtPrompt(QByteArrayView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    // The last line starts after the last newline before the trailing blanks; with no newline
    // lastIndexOf gives -1, so the line starts at 0.
    const qsizetype start = text.first(end).lastIndexOf('\n') + 1;
    // Host names are ASCII; other bytes only need to count as characters.
    const QString last = QString::fromLatin1(text.sliced(start, end - start));
    // The whole line must be prompt: "MA5680T>" counts, "MA5680T> display" does not, and an empty
    // or all-blank tail never does.
    return !last.isEmpty() && length(last) == last.size();
}

CliPrompt::Line CliPrompt::split(QStringView line)
{
    const qsizetype prompt = length(line);
    return {line.first(prompt), line.sliced(prompt)};
}

QStringList CliPrompt::echoes(QStringView reply)
{
    QStringList out;
    bool first = true;
    qsizetype at = 0;
    while (at < reply.size()) {
        qsizetype nl = reply.indexOf(u'\n', at);
        if (nl < 0)
            nl = reply.size();
        const QStringView text = reply.sliced(at, nl - at);
        at = nl + 1;
        if (text.trimmed().isEmpty())
            continue;
        // Output lines start with a blank far more often than not; they are
        // passed over without a copy.
        const Line line = first || !text.front().isSpace() ? split(text) : Line{{}, text};
        if (first || !line.prompt.isEmpty()) {
            const QString command = line.rest.toString().simplified();
            if (!command.isEmpty())
                out.append(command);
        }
        first = false;
    }
    return out;
}

} // namespace olt::connection

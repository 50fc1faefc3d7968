// The reply classifier fed a reply whole and the same reply in pieces.
// Input: a flags byte, the script's lines (UTF-8, one per LF; a line that
// begins with '>' is an answer, not a command) up to a NUL, the lengths of
// the pieces (one byte each) up to a NUL, then the reply (UTF-8). Whatever
// the cuts, every line gets the same command, outcome, reason, results and
// excerpt, and the reply is complete or not alike. Pieces end where a real
// reply can: never right after a prompt or a question (or blanks after it)
// with more of the reply behind it.
#include "FuzzSupport.h"

#include "verdicts/ReplyClassifier.h"

namespace {

using olt::verdicts::LineVerdict;
using olt::verdicts::Outcome;
using olt::verdicts::ReplyClassifier;

bool same(const LineVerdict &a, const LineVerdict &b)
{
    return a.command == b.command && a.outcome == b.outcome && a.reason == b.reason &&
           a.results == b.results && a.excerpt.lines() == b.excerpt.lines();
}

void compare(const ReplyClassifier &whole, const ReplyClassifier &pieces)
{
    if (whole.complete() != pieces.complete())
        olt::fuzz::fail("complete in one way only");
    if (whole.heardAnything() != pieces.heardAnything())
        olt::fuzz::fail("heard in one way only");
    if (whole.splitPerLine() != pieces.splitPerLine())
        olt::fuzz::fail("split per line in one way only");
    if (whole.lines().size() != pieces.lines().size())
        olt::fuzz::fail("a different number of lines");
    for (qsizetype i = 0; i < whole.lines().size(); ++i) {
        if (!same(whole.lines().at(i), pieces.lines().at(i)))
            olt::fuzz::fail("a line judged differently");
    }
    if (whole.verdict() != pieces.verdict() || whole.reason() != pieces.reason() ||
        whole.results() != pieces.results())
        olt::fuzz::fail("a different verdict");
}

// The text ends with '#', '>' or ':' and at most blanks after it on its line.
bool endsAtPromptOrQuestion(QStringView text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && text.at(i) != u'\n' && text.at(i).isSpace())
        --i;
    return i >= 0 && QStringView(u"#>:").contains(text.at(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool capture = flags & 1;
    const QString script = QString::fromUtf8(in.until('\0'));
    const QByteArrayView cuts = in.until('\0');
    const QString reply = QString::fromUtf8(in.rest());

    QStringList lines;
    QList<bool> isCommand;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        const bool answer = line.startsWith(QLatin1Char('>'));
        lines.append(answer ? line.mid(1) : line);
        isCommand.append(!answer);
    }
    ReplyClassifier whole = capture ? ReplyClassifier() : ReplyClassifier(lines, isCommand);
    ReplyClassifier pieces = capture ? ReplyClassifier() : ReplyClassifier(lines, isCommand);

    whole.feed(reply);
    qsizetype at = 0;
    for (qsizetype k = 0; at < reply.size(); ++k) {
        qsizetype n = cuts.isEmpty() ? 1 : 1 + static_cast<std::uint8_t>(cuts[k % cuts.size()]);
        // The OLT sends nothing after a prompt or a question until the next
        // command or answer goes, so a piece never ends at a prompt's or a
        // question's last character, or blanks after it, with more behind it.
        while (at + n < reply.size() && endsAtPromptOrQuestion(QStringView(reply).first(at + n)))
            ++n;
        pieces.feed(QStringView(reply).sliced(at, qMin(n, reply.size() - at)));
        at += n;
    }
    compare(whole, pieces);

    const Outcome ending = (flags & 2) ? Outcome::NoAnswer : Outcome::Accepted;
    whole.finish(ending);
    pieces.finish(ending);
    compare(whole, pieces);
    return 0;
}

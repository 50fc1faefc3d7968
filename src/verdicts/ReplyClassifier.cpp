#include "verdicts/ReplyClassifier.h"

#include "connection/CliPrompt.h"
#include "verdicts/OutcomeTable.h"

#include <utility>

namespace olt::verdicts {

namespace {

QString simple(QStringView s)
{
    return s.toString().simplified();
}

bool isCommandCaption(QStringView line)
{
    const QString t = simple(line);
    return t == QLatin1String("Command:") || t == QStringLiteral("命令:") ||
           t == QStringLiteral("命令：");
}

LineVerdict lineFor(const QString &command, Outcome outcome = Outcome::Pending)
{
    LineVerdict v;
    v.command = command;
    v.outcome = outcome;
    return v;
}

// One reply line of the command `v` answers: kept in its excerpt, and its
// outcome, reason or result taken.
void judge(LineVerdict &v, QStringView line)
{
    if (!line.trimmed().isEmpty())
        v.excerpt.append(line);
    const std::optional<LineMatch> m = OutcomeTable::match(line);
    if (!m)
        return;
    if (m->kind == PatternKind::Result) {
        if (v.results.size() < ReplyClassifier::kMaxResults)
            v.results.append(m->text);
        return;
    }
    if (m->outcome != v.outcome && worse(v.outcome, m->outcome) == m->outcome) {
        v.outcome = m->outcome;
        v.reason = m->text;
    }
}

constexpr qsizetype kLineHead = ReplyClassifier::kLineChars / 2;
constexpr qsizetype kLineTail = ReplyClassifier::kLineChars - kLineHead;

QString lineCutText(qsizetype chars)
{
    return QStringLiteral("……（此行省略 %1 个字符）……").arg(chars);
}

// Appends `text` to a line that, once longer than kLineChars, keeps only its
// first and last characters (`cut` counts the rest): a prompt, a refusal or
// a question is told by one of a line's ends.
void appendCut(QString &line, qsizetype &cut, QStringView text)
{
    const qsizetype total = line.size() + text.size();
    if (cut == 0 && total <= ReplyClassifier::kLineChars) {
        line += text;
        return;
    }
    QString head = line.left(kLineHead);
    if (head.size() < kLineHead)
        head += text.left(kLineHead - head.size());
    QString tail;
    if (text.size() >= kLineTail)
        tail = text.right(kLineTail).toString();
    else
        tail = line.right(kLineTail - text.size()).append(text);
    cut += total - head.size() - tail.size();
    line = head + tail;
}

} // namespace

ReplyClassifier::ReplyClassifier(QStringList lines, QList<bool> isCommand)
    : m_expected(std::move(lines))
    , m_isCommand(std::move(isCommand))
{
    for (QString &line : m_expected)
        line = line.simplified();
}

ReplyClassifier::ReplyClassifier()
    : m_capture(true)
{
}

qsizetype ReplyClassifier::commandsLeft() const
{
    qsizetype n = 0;
    for (qsizetype i = m_next; i < m_expected.size(); ++i)
        n += m_isCommand.at(i) ? 1 : 0;
    return n;
}

void ReplyClassifier::appendPartial(QStringView text)
{
    appendCut(m_partial, m_partialCut, text);
}

QString ReplyClassifier::joined(QStringView text) const
{
    QString line = m_partial;
    qsizetype cut = m_partialCut;
    appendCut(line, cut, text);
    if (cut == 0)
        return line;
    return line.left(kLineHead) + lineCutText(cut) + line.mid(kLineHead);
}

void ReplyClassifier::clearPartial()
{
    m_partial.clear();
    m_partialCut = 0;
}

QString ReplyClassifier::feed(QStringView text)
{
    if (m_complete)
        return text.toString();
    if (!text.isEmpty())
        m_heard = true;
    qsizetype used = 0;
    while (used < text.size()) {
        const qsizetype nl = text.indexOf(u'\n', used);
        if (nl < 0) {
            appendPartial(text.sliced(used));
            used = text.size();
            break;
        }
        QString line = joined(text.sliced(used, nl - used));
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A prompt followed by something other than this script's next line
        // starts the next reply: that line is not this one's.
        const connection::CliPrompt::Line parts = connection::CliPrompt::split(line);
        if (!m_capture && !parts.prompt.isEmpty() && m_current >= 0 && commandsLeft() == 0 &&
            !echoes(parts.rest)) {
            QString rest = joined({});
            rest.append(text.sliced(used));
            clearPartial();
            completeHere();
            return rest;
        }
        clearPartial();
        used = nl + 1;
        takeLine(line);
    }
    // The unfinished end: a bare prompt after the last command's reply ends it.
    if (!m_capture && m_current >= 0 && commandsLeft() == 0) {
        const qsizetype prompt = connection::CliPrompt::length(m_partial);
        if (prompt > 0 && m_partialCut == 0 && m_partial.sliced(prompt).trimmed().isEmpty()) {
            clearPartial();
            completeHere();
        } else if (OutcomeTable::isQuestion(m_partial) && m_next >= m_expected.size()) {
            // Nothing left in the script to answer it.
            m_lines[m_current].excerpt.append(joined({}).trimmed());
            m_lines[m_current].outcome = worse(m_lines[m_current].outcome, Outcome::Unanswered);
            clearPartial();
            completeHere();
        }
    }
    return {};
}

bool ReplyClassifier::echoes(QStringView candidate)
{
    const QString c = simple(candidate);
    if (c.isEmpty())
        return false;
    for (qsizetype i = m_next; i < m_expected.size(); ++i) {
        if (m_isCommand.at(i) && m_expected.at(i) == c)
            return true;
        if (m_isCommand.at(i))
            return false; // an echo never skips a command
    }
    return false;
}

void ReplyClassifier::takeLine(QStringView line)
{
    const auto [prompt, rest] = connection::CliPrompt::split(line);
    if (m_capture) {
        const QString c = simple(rest);
        if (!prompt.isEmpty()) {
            if (!c.isEmpty()) {
                if (m_current >= 0 && m_lines[m_current].outcome == Outcome::Pending)
                    m_lines[m_current].outcome = Outcome::Accepted;
                m_lines.append(lineFor(c));
                m_current = m_lines.size() - 1;
            }
            return;
        }
        if (m_commandLineNext && !c.isEmpty()) {
            m_commandLineNext = false;
            if (m_current >= 0 && m_lines[m_current].command.isEmpty()) {
                m_lines[m_current].command = c;
                return;
            }
        }
        if (isCommandCaption(line))
            m_commandLineNext = true;
        output(line);
        return;
    }

    // Script: is this the echo of the next command line?
    const QString c = simple(rest);
    if (!c.isEmpty()) {
        for (qsizetype i = m_next; i < m_expected.size(); ++i) {
            if (!m_isCommand.at(i))
                continue;
            if (m_expected.at(i) != c)
                break;
            if (m_current >= 0 && m_lines[m_current].outcome == Outcome::Pending)
                m_lines[m_current].outcome = Outcome::Accepted;
            m_lines.append(lineFor(m_expected.at(i)));
            m_current = m_lines.size() - 1;
            m_next = i + 1;
            return;
        }
    }
    // An answer or a blank line echoed after a question or a prompt.
    if (m_next < m_expected.size() && !m_isCommand.at(m_next)) {
        const QString &answer = m_expected.at(m_next);
        QString asked = c;
        if (!answer.isEmpty() && asked.endsWith(answer))
            asked.chop(answer.size());
        if (c == answer || OutcomeTable::isQuestion(asked))
            ++m_next;
    }
    output(line);
}

void ReplyClassifier::output(QStringView line)
{
    if (m_current < 0) {
        if (!m_capture) {
            // Ours only if no echo comes at all; judged now, kept bounded.
            m_heardBeforeEcho = true;
            const qsizetype prompt = connection::CliPrompt::length(line);
            if (prompt > 0 && !line.sliced(prompt).trimmed().isEmpty())
                m_foreignEcho = true;
            judge(m_whole, line);
            return;
        }
        if (line.trimmed().isEmpty())
            return;
        // Text before any echo: one whole, its command unknown.
        m_lines.append(LineVerdict{});
        m_current = 0;
        m_split = false;
    }
    judge(m_lines[m_current], line);
}

void ReplyClassifier::completeHere()
{
    for (LineVerdict &v : m_lines) {
        if (v.outcome == Outcome::Pending)
            v.outcome = Outcome::Accepted;
    }
    m_complete = true;
}

void ReplyClassifier::finish(Outcome outcome)
{
    if (m_complete)
        return;
    const bool atQuestion = OutcomeTable::isQuestion(m_partial);
    if (!m_partial.trimmed().isEmpty())
        output(joined({}));
    clearPartial();

    // Another command's echo among them means the text was not this script's.
    if (!m_capture && m_current < 0 && m_heardBeforeEcho && !m_foreignEcho) {
        // Nothing was echoed, yet the OLT said something: take it whole.
        m_split = false;
        QStringList commands;
        for (qsizetype i = 0; i < m_expected.size(); ++i) {
            if (m_isCommand.at(i))
                commands.append(m_expected.at(i));
        }
        LineVerdict v = std::exchange(m_whole, {});
        v.command = commands.join(QStringLiteral("; "));
        if (v.outcome == Outcome::Pending && !v.results.isEmpty())
            v.outcome = Outcome::Accepted;
        m_lines.append(v);
        m_current = 0;
        m_next = m_expected.size();
    }

    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        LineVerdict &v = m_lines[i];
        if (v.outcome != Outcome::Pending)
            continue;
        v.outcome = (i == m_current && atQuestion) ? Outcome::Unanswered : outcome;
    }
    // Command lines never echoed share the fate of the reply.
    if (!m_capture) {
        for (qsizetype i = m_next; i < m_expected.size(); ++i) {
            if (m_isCommand.at(i))
                m_lines.append(lineFor(m_expected.at(i), outcome));
        }
        m_next = m_expected.size();
    }
    m_complete = true;
}

Outcome ReplyClassifier::verdict() const
{
    if (m_lines.isEmpty())
        return m_complete ? Outcome::Accepted : Outcome::Pending;
    Outcome worst = Outcome::Pending;
    for (const LineVerdict &v : m_lines)
        worst = worse(worst, v.outcome);
    // A line still open keeps the whole pending unless another already failed.
    if (!m_complete && worst == Outcome::Accepted)
        return Outcome::Pending;
    return worst;
}

QString ReplyClassifier::reason() const
{
    const Outcome worst = verdict();
    for (const LineVerdict &v : m_lines) {
        if (v.outcome == worst && !v.reason.isEmpty())
            return v.reason;
    }
    return {};
}

QStringList ReplyClassifier::results() const
{
    QStringList out;
    for (const LineVerdict &v : m_lines)
        out += v.results;
    return out;
}

} // namespace olt::verdicts

/*
 * Holds the table of reply-line patterns and matches lines against it. The rows are compiled once,
 * case-insensitively, into a static list on first use. match() takes the first non-question row
 * that fits, turning a result with a zero count into a refusal; isQuestion() checks only the
 * question rows.
 */
#include "verdicts/OutcomeTable.h"

namespace olt::verdicts {

namespace {

// A result line with a count of zero did nothing, whatever else it says.
const QRegularExpression kZeroCount(QStringLiteral("(?:成功|success)\\s*:\\s*0\\b"),
                                    QRegularExpression::CaseInsensitiveOption);

// Pairs a row with its compiled expression, so each pattern is built only once.
struct Compiled
{
    OutcomePattern row;
    QRegularExpression re;
};

const QList<Compiled> &compiled()
{
    // A function-local static is initialised once, thread-safely, on the first call.
    static const QList<Compiled> list = [] {
        QList<Compiled> out;
        for (const OutcomePattern &row : OutcomeTable::rows())
            out.append({row, QRegularExpression(QString::fromUtf16(row.pattern),
                                                QRegularExpression::CaseInsensitiveOption)});
        return out;
    }();
    return list;
}

} // namespace

const QList<OutcomePattern> &OutcomeTable::rows()
{
    using K = PatternKind;
    using O = Outcome;
    // Order matters: match() returns the first fitting row, so refusals and syntax errors are
    // checked before results. For Outcome and Result rows, capture group 1 is the text kept.
    static const QList<OutcomePattern> table = {
        // Refusals: the reason is the rest of the line.
        {K::Outcome, O::Refused, true, uR"(^\s*失败\s*[:：]\s*(.+?)\s*$)"},
        {K::Outcome, O::Refused, false, uR"(^\s*Failure\s*:\s*(.+?)\s*$)"},
        {K::Outcome, O::Refused, true, uR"(^\s*错误\s*[:：]\s*(.+?)\s*$)"},
        {K::Outcome, O::Refused, false, uR"(^\s*Error\s*:\s*(.+?)\s*$)"},
        // Syntax: the "% …" lines under the caret.
        {K::Outcome, O::UnknownCommand, false,
         uR"(^\s*(%\s*(?:Unknown command|Parameter error|Incomplete command|Too many parameters|Ambiguous command).*?)\s*$)"},
        {K::Outcome, O::UnknownCommand, true,
         uR"(^\s*(%\s*(?:未知命令|参数错误|命令不完整|参数过多|命令不明确).*?)\s*$)"},
        // Results of a success.
        {K::Result, O::Accepted, true, uR"((ONT号\s*:\s*\d+))"},
        {K::Result, O::Accepted, false, uR"((ONTID\s*:\s*\d+))"},
        {K::Result, O::Accepted, true, uR"((成功\s*:\s*\d+))"},
        {K::Result, O::Accepted, false, uR"((success\s*:\s*\d+))"},
        // Questions: a y/n confirmation, a parameter prompt, a numbered choice.
        {K::Question, O::Unanswered, false, uR"(\(y/n\).*:\s*$)"},
        {K::Question, O::Unanswered, false, uR"(^\s*\{.*\}\s*:\s*$)"},
        {K::Question, O::Unanswered, false, uR"(\)\s*\[\w+\]\s*:\s*$)"},
    };
    return table;
}

std::optional<LineMatch> OutcomeTable::match(QStringView line)
{
    for (const Compiled &c : compiled()) {
        if (c.row.kind == PatternKind::Question)
            continue;
        const QRegularExpressionMatch m = c.re.match(line);
        if (!m.hasMatch())
            continue;
        const QString text = m.captured(1);
        // Example: "成功: 0" fits the 成功 result row, but the zero count makes it a refusal, with the
        // whole trimmed line as its reason.
        if (c.row.kind == PatternKind::Result && kZeroCount.match(line).hasMatch())
            return LineMatch{PatternKind::Outcome, Outcome::Refused, line.trimmed().toString()};
        return LineMatch{c.row.kind, c.row.outcome, text};
    }
    return std::nullopt;
}

bool OutcomeTable::isQuestion(QStringView text)
{
    // Each question row is tested against the whole text, so an unfinished reply end with no
    // newline can be checked too.
    for (const Compiled &c : compiled()) {
        if (c.row.kind == PatternKind::Question && c.re.match(text).hasMatch())
            return true;
    }
    return false;
}

} // namespace olt::verdicts

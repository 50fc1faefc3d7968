#pragma once

#include "verdicts/Outcome.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

namespace olt::verdicts {

// What a row of the table recognises in one reply line.
enum class PatternKind {
    Outcome,  // the line decides the command's outcome; its first capture is the reason
    Result,   // a success that carries a result ("ONT号 :5"); the capture is shown
    Question, // the reply waits for an answer here
};

struct OutcomePattern
{
    PatternKind kind;
    Outcome outcome; // for PatternKind::Outcome
    bool chinese;    // the output mode the row belongs to
    const char16_t *pattern;
};

struct LineMatch
{
    PatternKind kind;
    Outcome outcome = Outcome::Accepted;
    QString text; // the reason or the result, in the OLT's own words
};

// The reply lines that decide an outcome, in both output modes. Data like
// the reply marker table: a new refusal or result is one more row.
class OutcomeTable
{
public:
    static const QList<OutcomePattern> &rows();

    // The first row that matches the line, if any.
    static std::optional<LineMatch> match(QStringView line);
    // Whether the text (a line, or the unfinished end of the reply) is a
    // question waiting for an answer.
    static bool isQuestion(QStringView text);
};

} // namespace olt::verdicts

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace olt::verdicts {

// What became of one command line, in rising order of severity: a record's
// verdict is the worst outcome of its lines.
enum class Outcome {
    Pending,        // the reply is still coming
    Accepted,       // echoed and answered without a refusal
    Unanswered,     // the reply stopped at a question the script did not answer
    Refused,        // the OLT's own refusal line ("失败: …", "Failure: …")
    UnknownCommand, // a "% …" line with its caret: unknown command or parameter error
    NoAnswer,       // nothing conclusive within the time-out
    LinkLost,       // the link went down before the reply was complete
    NotSent,        // the link was down: nothing reached the OLT
};

inline Outcome worse(Outcome a, Outcome b)
{
    return int(a) >= int(b) ? a : b;
}

// The verdict's words in the list and the CSV.
QString outcomeText(Outcome outcome);
// A stable word for files and scripts (oltctl classify).
QString outcomeKey(Outcome outcome);
// The outcome of a key outcomeKey gave; none for any other text.
std::optional<Outcome> outcomeFromKey(QStringView key);

} // namespace olt::verdicts

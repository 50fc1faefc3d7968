#pragma once

#include "verdicts/Outcome.h"
#include "verdicts/ReplyExcerpt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace olt::verdicts {

// One command line and what the OLT made of it.
struct LineVerdict
{
    QString command; // as sent; for a reply that cannot be split, the whole script
    Outcome outcome = Outcome::Pending;
    QString reason;       // the OLT's refusal or error line
    QStringList results;  // what a success carries ("ONT号 :5", "成功: 1")
    ReplyExcerpt excerpt; // the reply lines that followed the echo
};

// Follows the cleaned reply to one script, chunk by chunk, and gives each
// command line its outcome. The echo of each line splits the reply; lines
// before the first echo belong to something else (an earlier reply). Works
// on text as it comes: a line or a prompt cut across chunks is joined first.
// Each line is judged as it passes and only a bounded excerpt of it is kept,
// so a reply of any length costs bounded memory; a line longer than
// kLineChars keeps its head and its tail.
//
// Without a script (a captured session), the command lines are the echoes
// that follow a device prompt, and text before any of them is classified
// as one whole.
class ReplyClassifier
{
public:
    static constexpr qsizetype kLineChars = 8 * 1024;
    // A command line keeps at most this many results.
    static constexpr qsizetype kMaxResults = 100;

    // The script's lines, without CR LF; `isCommand` false marks answers
    // and blank lines, which are echoed but get no outcome of their own.
    ReplyClassifier(QStringList lines, QList<bool> isCommand);
    // For a captured session.
    ReplyClassifier();

    // Takes the next cleaned text. Returns what of it (with any unfinished
    // line held from before) belongs to what follows: empty unless the
    // reply became complete inside it.
    QString feed(QStringView text);
    // The prompt after the last command line's reply has come.
    bool complete() const { return m_complete; }
    // Ends the reply before its prompt: what is still pending gets
    // `outcome`, or "unanswered" when the reply stopped at a question.
    void finish(Outcome outcome);

    const QList<LineVerdict> &lines() const { return m_lines; }
    // False when no echo could be matched and the reply was taken as a whole.
    bool splitPerLine() const { return m_split; }
    // Any text at all came after the script was sent.
    bool heardAnything() const { return m_heard; }

    Outcome verdict() const;
    // The reason of the worst line, or the results of a success.
    QString reason() const;
    QStringList results() const;

private:
    void appendPartial(QStringView text);
    // The unfinished line followed by `text`, shortened to kLineChars.
    QString joined(QStringView text) const;
    void clearPartial();
    void takeLine(QStringView line);
    bool echoes(QStringView candidate);
    void output(QStringView line);
    void completeHere();
    qsizetype commandsLeft() const;

    QStringList m_expected;
    QList<bool> m_isCommand;
    bool m_capture = false;
    qsizetype m_next = 0;       // next expected line
    qsizetype m_current = -1;   // verdict being answered, -1 before the first echo
    QString m_partial;          // the unfinished line, or its head and tail when too long
    qsizetype m_partialCut = 0; // characters cut from the middle of m_partial
    // The lines before any echo, judged as one whole in case no echo comes.
    LineVerdict m_whole;
    bool m_heardBeforeEcho = false;
    bool m_foreignEcho = false; // another command's echo came before any of ours
    QList<LineVerdict> m_lines;
    bool m_complete = false;
    bool m_split = true;
    bool m_heard = false;
    bool m_commandLineNext = false; // capture: "Command:" names the line below it
};

} // namespace olt::verdicts

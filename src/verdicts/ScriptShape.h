#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace olt::verdicts {

// What a script is, read from its own lines: the lines as they go, which of
// them are commands (not answers to a question or blank lines), whether it
// changes anything on the OLT, and what it acts on.
struct ScriptShape
{
    QStringList lines;     // every line, without its CR LF
    QList<bool> isCommand; // per line: a command, not an answer or a blank line
    bool writes = false;   // at least one line changes the OLT
    QString target;        // "0/1/0 ONT 5", "0/1/0", "板卡 0/2", "VLAN 100", "系统"
    QString description;   // a caption from the commands, for operations that log nothing

    static ScriptShape of(const QString &script);
    QStringList commands() const;
};

} // namespace olt::verdicts

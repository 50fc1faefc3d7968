#pragma once

#include "verdicts/ReplyClassifier.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace olt::verdicts {

// One write operation: what was sent, on what, and what the OLT made of it.
struct OperationRecord
{
    int id = 0;
    QDateTime time;
    QString caption; // the operation's log line, or words from its commands
    bool captionFromLog = false;
    QString target;
    QString script;          // the bytes as they went
    bool unattended = false; // sent by the console itself (automatic registration, follow-ups)
    Outcome verdict = Outcome::Pending;
    QString reason;
    QStringList results;
    QList<LineVerdict> lines;
    bool splitPerLine = true;
    bool done = false;   // the verdict is final
    QStringList remarks; // what its follow-ups left undone

    // How far an open batch has come: "12 / 30", the ONTs it adds whose
    // command the OLT has echoed; empty for a record adding fewer than two
    // ONTs, or a finished one.
    QString progressText() const;

    bool finished() const { return done; }
    // "OLT拒绝: 序列码已经存在", "已执行 ONT号 :5", "等待回显" (with its
    // progress, "等待回显 12 / 30"), then any remarks.
    QString verdictText() const;
    // What the detail says about how the verdict was reached.
    QString note() const;
};

} // namespace olt::verdicts

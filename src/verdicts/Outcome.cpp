/*
 * Maps each Outcome to the Chinese words shown in the list and the CSV, and to a fixed ASCII key
 * for files and scripts. outcomeFromKey reads such a key back.
 */
#include "verdicts/Outcome.h"

namespace olt::verdicts {

QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Pending:
        return QStringLiteral("等待回显");
    case Outcome::Accepted:
        return QStringLiteral("已执行");
    case Outcome::Unanswered:
        return QStringLiteral("提问未回答");
    case Outcome::Refused:
        return QStringLiteral("OLT拒绝");
    case Outcome::UnknownCommand:
        return QStringLiteral("命令错误");
    case Outcome::NoAnswer:
        return QStringLiteral("无应答");
    case Outcome::LinkLost:
        return QStringLiteral("连接中断");
    case Outcome::NotSent:
        return QStringLiteral("未发送");
    }
    // Reached only for a value outside the enumerators, giving an empty string.
    return {};
}

// These keys are read back by outcomeFromKey, so changing one makes text written with the old key
// unreadable.
QString outcomeKey(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Pending:
        return QStringLiteral("pending");
    case Outcome::Accepted:
        return QStringLiteral("accepted");
    case Outcome::Unanswered:
        return QStringLiteral("unanswered");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::UnknownCommand:
        return QStringLiteral("unknown-command");
    case Outcome::NoAnswer:
        return QStringLiteral("no-answer");
    case Outcome::LinkLost:
        return QStringLiteral("link-lost");
    case Outcome::NotSent:
        return QStringLiteral("not-sent");
    }
    return {};
}

std::optional<Outcome> outcomeFromKey(QStringView key)
{
    // Searches by asking outcomeKey for each enumerator in turn. A new Outcome must therefore be
    // added to this list as well as to both switches, or its key will not read back.
    for (Outcome o :
         {Outcome::Pending, Outcome::Accepted, Outcome::Unanswered, Outcome::Refused,
          Outcome::UnknownCommand, Outcome::NoAnswer, Outcome::LinkLost, Outcome::NotSent}) {
        if (key == outcomeKey(o))
            return o;
    }
    return std::nullopt;
}

} // namespace olt::verdicts

#include "verdicts/OperationRecord.h"

namespace olt::verdicts {

QString OperationRecord::verdictText() const
{
    QString text;
    // An open record shows a failure at once, a success only when final.
    if (!done && (verdict == Outcome::Pending || verdict == Outcome::Accepted)) {
        text = outcomeText(Outcome::Pending);
    } else {
        text = outcomeText(verdict);
        if (!reason.isEmpty())
            text += QStringLiteral(": ") + reason;
        else if (verdict == Outcome::Accepted && !results.isEmpty())
            text += u' ' + results.join(QStringLiteral(", "));
    }
    for (const QString &remark : remarks)
        text += QStringLiteral("；") + remark;
    return text;
}

QString OperationRecord::note() const
{
    if (!splitPerLine)
        return QStringLiteral("回显无法按命令行拆分，按整个脚本判定。");
    return {};
}

} // namespace olt::verdicts

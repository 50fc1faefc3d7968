/*
 * Turns a record's state into the words shown for it. verdictText builds the verdict line from
 * outcomeText, the reason or results, the batch progress and the remarks. progressText counts the
 * ONT additions in the script against those the OLT has echoed. note explains a verdict reached on
 * the whole script.
 */
#include "verdicts/OperationRecord.h"

namespace olt::verdicts {

QString OperationRecord::verdictText() const
{
    QString text;
    // An open record shows a failure at once, a success only when final.
    if (!done && (verdict == Outcome::Pending || verdict == Outcome::Accepted)) {
        text = outcomeText(Outcome::Pending);
        const QString progress = progressText();
        if (!progress.isEmpty())
            text += u' ' + progress;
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

QString OperationRecord::progressText() const
{
    if (done)
        return {};
    const auto addsOnt = [](QStringView line) {
        return line.trimmed().startsWith(QLatin1String("ont add "));
    };
    qsizetype adds = 0;
    for (const QStringView line : QStringView(script).split(u'\n'))
        adds += addsOnt(line) ? 1 : 0;
    // Only lines starting with "ont add " after trimming count, on both the script side and the
    // echoed side. A record adding one ONT gives no progress, so verdictText shows plain "等待回显".
    if (adds > 1) {
        qsizetype echoed = 0;
        for (const LineVerdict &line : lines)
            echoed += addsOnt(line.command) ? 1 : 0;
        return QStringLiteral("%1 / %2").arg(echoed).arg(adds);
    }
    return {};
}

QString OperationRecord::note() const
{
    if (!splitPerLine)
        return QStringLiteral("回显无法按命令行拆分，按整个脚本判定。");
    return {};
}

} // namespace olt::verdicts

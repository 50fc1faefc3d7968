/*
 * Holds the shared question and confirmation texts of the maintenance queries and the two steps
 * built on them: the optional console clear before viewing, and a send that confirms only accepted
 * writes.
 */
#include "maintenance/QueryMessages.h"

namespace olt::maintenance {

QString clearConsoleQuestion()
{
    return QStringLiteral("命令行查看数据前是否清屏历史信息？");
}

QString sentConfirmation()
{
    return QStringLiteral("命令已执行，请在命令行查看详细信息！");
}

void askClearConsole(base::OpContext &ctx, IMaintenanceView &view)
{
    if (ctx.questions.yesNo(clearConsoleQuestion()))
        view.clearConsole();
}

bool sendConfirmed(base::OpContext &ctx, const QString &script)
{
    const bool accepted = ctx.channel.send(script);
    if (accepted)
        ctx.questions.information(sentConfirmation());
    return accepted;
}

} // namespace olt::maintenance

/*
 * Builds and runs board commands: confirm, delete, reset, power off or on for one board, confirm
 * with no board field, and ONT auto-discovery on every port of a board. Each action is split into
 * pure text builders (question, script, log line) and a runner that asks, sends over ctx.channel
 * and logs. The runner stops at the first refusal or failed send, so nothing is logged for an
 * unsent command.
 */
#include "maintenance/BoardOperations.h"

#include "maintenance/OntBulkActions.h"

namespace olt::maintenance {

QString boardQuestion(BoardOperation operation)
{
    // Only PowerOff warns that running services will be interrupted. The other questions are plain
    // confirmations.
    switch (operation) {
    case BoardOperation::Confirm:
        return QStringLiteral("确实要确认该单板？");
    case BoardOperation::Delete:
        return QStringLiteral("确实要删除该单板？");
    case BoardOperation::Reset:
        return QStringLiteral("确实要复位单板？");
    case BoardOperation::PowerOff:
        return QStringLiteral(
            "该单板有业务正在运行, 关断电源会导致单板业务中断,确定要关断单板吗？");
    case BoardOperation::PowerOn:
        return QStringLiteral("确实要将该单板上电？");
    }
    return {};
}

QString boardScript(BoardOperation operation, const QString &board)
{
    // Delete, Reset and PowerOff add a "y" line for the device's confirmation prompt. Confirm and
    // PowerOn send the bare command.
    switch (operation) {
    case BoardOperation::Confirm:
        return QStringLiteral("board confirm ") + board + QStringLiteral("\r\n");
    case BoardOperation::Delete:
        return QStringLiteral("board delete ") + board + QStringLiteral("\r\ny\r\n");
    case BoardOperation::Reset:
        return QStringLiteral("board reset ") + board + QStringLiteral("\r\ny\r\n");
    case BoardOperation::PowerOff:
        return QStringLiteral("board power-off ") + board + QStringLiteral("\r\ny\r\n");
    case BoardOperation::PowerOn:
        return QStringLiteral("board power-on ") + board + QStringLiteral("\r\n");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString boardLogText(BoardOperation operation, const QString &board)
{
    switch (operation) {
    case BoardOperation::Confirm:
        return QStringLiteral("   业务板确认") + board;
    case BoardOperation::Delete:
        return QStringLiteral("   业务板删除") + board;
    case BoardOperation::Reset:
        return QStringLiteral("   业务板复位") + board;
    case BoardOperation::PowerOff:
        return QStringLiteral("   业务板断电") + board;
    case BoardOperation::PowerOn:
        return QStringLiteral("   业务板上电") + board;
    }
    return {};
}

bool runBoardOperation(base::OpContext &ctx, BoardOperation operation, const QString &board)
{
    if (!ctx.questions.yesNo(boardQuestion(operation)))
        return false;
    if (!ctx.channel.send(boardScript(operation, board)))
        return false;
    ctx.log.write(boardLogText(operation, board));
    return true;
}

QString confirmAllBoardsScript()
{
    return QStringLiteral("board confirm 0\r\n");
}

bool confirmAllBoards(base::OpContext &ctx)
{
    // Sends at once. Unlike runBoardOperation, it asks no question and writes no log line.
    return ctx.channel.send(confirmAllBoardsScript());
}

QString autoDiscoveryScript(const QString &pon, const QString &board)
{
    // With pon "gpon" and board "0/1" this starts with "interface gpon 0/1", followed by one
    // enable line per port.
    QString script = QStringLiteral("interface ") + pon + u' ' + board + QStringLiteral("\r\n");
    // Writes one line for each port from 0 to kBoardPorts − 1, with the count taken from
    // OntBulkActions.h.
    for (int p = 0; p < kBoardPorts; ++p)
        script += QStringLiteral("port ") + QString::number(p) +
                  QStringLiteral(" ont-auto-find enable\r\n");
    // An empty line is sent after the last port line and before "quit".
    return script + QStringLiteral("\r\nquit\r\n");
}

QString autoDiscoveryLogText(const QString &board)
{
    return QStringLiteral("   开启") + board + QStringLiteral("业务板所有端口发现！");
}

bool enableAutoDiscovery(base::OpContext &ctx, const QString &board)
{
    if (!ctx.questions.yesNo(QStringLiteral("确实要开启业务板所有端口发现吗？")))
        return false;
    // Read only after the operator agrees, so a declined question never touches ctx.pon.
    const QString pon = ctx.pon.ponTechnology();
    if (!ctx.channel.send(autoDiscoveryScript(pon, board)))
        return false;
    ctx.log.write(autoDiscoveryLogText(board));
    return true;
}

} // namespace olt::maintenance

/*
 * Turns a selected ONT-list row into a reset, factory-restore or delete command aimed at that
 * single ONT, its PON port or its whole board. For each action it builds four texts from the row:
 * the yes/no question, the script, the log line and the closing message. runOntBulkAction reads
 * the row from the view, asks the question, reads the PON keyword, sends one script, then writes
 * the log and shows the message. It returns false at the first missing row, No answer or refused
 * write.
 */
#include "maintenance/OntBulkActions.h"

namespace olt::maintenance {

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// Every ONT script opens the interface view with this line, and ontBulkScript closes it with a
// trailing quit.
QString head(const QString &pon, const QString &frameSlot)
{
    return QStringLiteral("interface ") + pon + u' ' + frameSlot + kCrlf;
}

// One command per board port inside the interface block the caller opened.
QString everyPort(const QString &command)
{
    QString out;
    // With kBoardPorts at 16 this emits ports 0 through 15, each command followed by its own y
    // line.
    for (int p = 0; p < kBoardPorts; ++p)
        out += command + QString::number(p) + QStringLiteral(" all\r\ny\r\n");
    return out;
}

} // namespace

QString ontBulkQuestion(OntBulkAction action, const operations::SelectedOnt &row)
{
    // The shared part of the single-ONT questions: ONT number on the first line, serial on the
    // next.
    const QString one =
        QStringLiteral(" 编号：") + row.ontId + QStringLiteral("\r\n序列号：") + row.serial;
    switch (action) {
    case OntBulkAction::ResetOne:
        return QStringLiteral("确实要重启 框/槽/端口：") + row.fsp + one +
               QStringLiteral("  的ONT设备？");
    case OntBulkAction::RestoreOne:
        return QStringLiteral("确实要将 框/槽/端口：") + row.fsp + one +
               QStringLiteral("  的ONT恢复出厂设置？");
    case OntBulkAction::ResetPort:
        return QStringLiteral("确实要批量重启 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT设备？");
    case OntBulkAction::RestorePort:
        return QStringLiteral("确实要将 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT恢复出厂设置？");
    case OntBulkAction::DeletePort:
        return QStringLiteral("确实要批量删除 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT及业务虚端口？");
    // Board-scope questions name no address at all.
    case OntBulkAction::ResetBoard:
        return QStringLiteral("确实要批量重启该业务板下的所有ONT设备？");
    case OntBulkAction::RestoreBoard:
        return QStringLiteral("确实要将该业务板下的所有ONT恢复出厂设置？");
    case OntBulkAction::DeleteBoard:
        return QStringLiteral("确实要批量删除该业务板下的所有ONT及业务虚端口？");
    }
    return {};
}

QString ontBulkScript(OntBulkAction action, const QString &pon, const operations::SelectedOnt &row)
{
    // The board scripts use only fs and loop over every port themselves. port is used by the
    // single-ONT and port scopes.
    const QString fs = row.frameSlot();
    const QString port = row.port();
    const QString quit = QStringLiteral("quit\r\n");
    switch (action) {
    case OntBulkAction::ResetOne:
        return head(pon, fs) + QStringLiteral("ont reset ") + port + u' ' + row.ontId +
               QStringLiteral("\r\ny\r\n") + quit;
    case OntBulkAction::RestoreOne:
        return head(pon, fs) + QStringLiteral("ont factory-setting-restore ") + port + u' ' +
               row.ontId + QStringLiteral("\r\ny\r\n") + quit;
    case OntBulkAction::ResetPort:
        return head(pon, fs) + QStringLiteral("ont reset ") + port +
               QStringLiteral(" all\r\ny\r\n") + quit;
    case OntBulkAction::RestorePort:
        return head(pon, fs) + QStringLiteral("ont factory-setting-restore ") + port +
               QStringLiteral(" all\r\ny\r\n") + quit;
    case OntBulkAction::DeletePort:
        // The delete scripts first remove service ports outside the interface view, here by F/S/P,
        // and only then open the view to delete the ONTs.
        return QStringLiteral("undo service-port port ") + row.fsp +
               QStringLiteral("\r\n\r\ny\r\n") + head(pon, fs) + QStringLiteral("ont delete ") +
               port + QStringLiteral(" all\r\ny\r\n") + quit;
    case OntBulkAction::ResetBoard:
        return head(pon, fs) + everyPort(QStringLiteral("ont reset ")) + quit;
    case OntBulkAction::RestoreBoard:
        return head(pon, fs) + everyPort(QStringLiteral("ont factory-setting-restore ")) + quit;
    case OntBulkAction::DeleteBoard:
        // The board delete removes service ports by frame/slot, then deletes all ONTs on each of
        // the 16 ports inside one interface block.
        return QStringLiteral("undo service-port board ") + fs + QStringLiteral("\r\n\r\ny\r\n") +
               head(pon, fs) + everyPort(QStringLiteral("ont delete ")) + quit;
    }
    return {};
}

QString ontBulkLogText(OntBulkAction action, const operations::SelectedOnt &row)
{
    const QString fs = row.frameSlot();
    switch (action) {
    case OntBulkAction::ResetOne:
        return QStringLiteral("   复位ONT命令已发送，编号：") + row.ontId +
               QStringLiteral("序列号：") + row.serial;
    case OntBulkAction::RestoreOne:
        return QStringLiteral("   ONT恢复出厂设置命令已发送，编号：") + row.ontId +
               QStringLiteral("序列号：") + row.serial;
    case OntBulkAction::ResetPort:
        return QStringLiteral("   重启ONT命令已发送，重启 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT设备");
    case OntBulkAction::RestorePort:
        return QStringLiteral("   ONT恢复出厂设置命令已发送，恢复 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT设备");
    case OntBulkAction::DeletePort:
        return QStringLiteral("   删除ONT命令已发送，删除 框/槽/端口：") + row.fsp +
               QStringLiteral(" 下的所有ONT及业务虚端口");
    case OntBulkAction::ResetBoard:
        // Board-scope log lines name the frame/slot, since a board has no single F/S/P.
        return QStringLiteral("   重启ONT命令已发送，重启 该业务板：") + fs +
               QStringLiteral(" 下的所有ONT设备");
    case OntBulkAction::RestoreBoard:
        return QStringLiteral("   ONT恢复出厂设置命令已发送，恢复 该业务板：") + fs +
               QStringLiteral(" 下的所有ONT设备");
    case OntBulkAction::DeleteBoard:
        return QStringLiteral("   删除ONT命令已发送，删除 该业务板：") + fs +
               QStringLiteral(" 下的所有ONT及业务虚端口");
    }
    return {};
}

QString ontBulkFinalMessage(OntBulkAction action)
{
    // Every message ends with this tail. The switch only picks the verb, grouping the actions that
    // share one.
    const QString tail = QStringLiteral("命令已发送，请等待程序执行完毕后重新查询以更新列表！");
    switch (action) {
    case OntBulkAction::ResetOne:
        return QStringLiteral("复位") + tail;
    case OntBulkAction::ResetPort:
    case OntBulkAction::ResetBoard:
        return QStringLiteral("重启") + tail;
    case OntBulkAction::RestoreOne:
    case OntBulkAction::RestorePort:
    case OntBulkAction::RestoreBoard:
        return QStringLiteral("ONT恢复出厂设置") + tail;
    case OntBulkAction::DeletePort:
    case OntBulkAction::DeleteBoard:
        return QStringLiteral("删除") + tail;
    }
    return {};
}

bool runOntBulkAction(base::OpContext &ctx, const IMaintenanceView &view, OntBulkAction action)
{
    const std::optional<operations::SelectedOnt> row = view.selectedOnt();
    // Both a missing row and a row with an empty F/S/P stop before any question is shown.
    if (!row || row->fsp.isEmpty())
        return false;
    if (!ctx.questions.yesNo(ontBulkQuestion(action, *row)))
        return false;
    // The PON keyword is read only after the user answered Yes.
    const QString pon = ctx.pon.ponTechnology();
    if (!ctx.channel.send(ontBulkScript(action, pon, *row)))
        return false;
    // The log line and the message follow only an accepted write.
    ctx.log.write(ontBulkLogText(action, *row));
    ctx.questions.information(ontBulkFinalMessage(action));
    return true;
}

} // namespace olt::maintenance

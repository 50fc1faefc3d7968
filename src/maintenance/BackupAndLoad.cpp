/*
 * Builds the TFTP backup and load scripts for the OLT's configuration or data file and sends them
 * over ctx.channel. backUp and loadBackup follow the same order: refuse an empty address with a
 * message, build the script and drop an unknown kind, then send. loadBackup asks the operator
 * before sending, and backUp writes a log line after sending. Any step that returns false stops
 * the rest.
 */
#include "maintenance/BackupAndLoad.h"

namespace olt::maintenance {

QString backupScript(const BackupInput &input)
{
    switch (input.kindIndex) {
    case 0:
        // The trailing "y" line is sent with the command, so it answers the device's confirmation
        // prompt without the operator.
        return QStringLiteral("backup configuration tftp ") + input.address +
               QStringLiteral(" MA5680T.cfg\r\ny\r\n");
    case 1:
        return QStringLiteral("backup data tftp ") + input.address +
               QStringLiteral(" MA5680T.dat\r\ny\r\n");
    default:
        return {};
    }
}

QString backupLogText(int kindIndex)
{
    switch (kindIndex) {
    case 0:
        return QStringLiteral("   备份OLT配置文件 MA5680T.cfg 成功");
    case 1:
        return QStringLiteral("   备份OLT数据文件 MA5680T.dat 成功");
    default:
        return {};
    }
}

QString loadScript(const BackupInput &input)
{
    switch (input.kindIndex) {
    case 0:
        return QStringLiteral("load configuration tftp ") + input.address +
               QStringLiteral(" MA5680T.cfg all\r\ny\r\n");
    case 1:
        return QStringLiteral("load data tftp ") + input.address +
               QStringLiteral(" MA5680T.dat all\r\ny\r\n");
    default:
        return {};
    }
}

QString loadQuestion(int kindIndex)
{
    switch (kindIndex) {
    case 0:
        return QStringLiteral("加载新的配置文件将覆盖原有的配置文件确实需要加载配置文件？");
    case 1:
        return QStringLiteral("加载用户配置数据将覆盖原有的用户配置数据回滚功能将被取消, "
                              "请确认系统已经不需要回滚该操作不可恢复, 确实需要加载数据？");
    default:
        return {};
    }
}

QString emptyTftpAddressMessage()
{
    return QStringLiteral("请填写一个与OLT在同网段内可以匿名读写的FTP地址！");
}

bool backUp(base::OpContext &ctx, const BackupInput &input)
{
    // The address is checked before the kind, so an empty address shows the message even when
    // kindIndex is -1.
    if (input.address.isEmpty()) {
        ctx.questions.information(emptyTftpAddressMessage());
        return false;
    }
    const QString script = backupScript(input);
    if (script.isEmpty())
        return false;
    if (!ctx.channel.send(script))
        return false;
    ctx.log.write(backupLogText(input.kindIndex));
    return true;
}

bool loadBackup(base::OpContext &ctx, const BackupInput &input)
{
    if (input.address.isEmpty()) {
        ctx.questions.information(emptyTftpAddressMessage());
        return false;
    }
    const QString script = loadScript(input);
    if (script.isEmpty())
        return false;
    // The question is asked only once the script is known to be non-empty, so an unknown kind
    // never raises the overwrite warning.
    if (!ctx.questions.okCancel(loadQuestion(input.kindIndex)))
        return false;
    if (!ctx.channel.send(script))
        return false;
    return true;
}

} // namespace olt::maintenance

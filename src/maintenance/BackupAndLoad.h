#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

// The fields of the group "备份恢复".
struct BackupInput
{
    QString address; // "TFTP地址：", used verbatim
    int kindIndex = -1; // "操作类型：": 0 "配置文件" (MA5680T.cfg), 1 "数据库文件" (MA5680T.dat)
};

// Empty for an index other than 0 or 1.
QString backupScript(const BackupInput &input);
QString backupLogText(int kindIndex);
// " all" follows the file name on load only.
QString loadScript(const BackupInput &input);
QString loadQuestion(int kindIndex);

QString emptyTftpAddressMessage();

// The log line says "成功" as soon as the command is sent: the OLT's answer
// only reaches the console.
bool backUp(base::OpContext &ctx, const BackupInput &input);
// Question, send; no log line, no message.
bool loadBackup(base::OpContext &ctx, const BackupInput &input);

} // namespace olt::maintenance

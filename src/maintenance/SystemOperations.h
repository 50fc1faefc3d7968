#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

enum class SystemOperation {
    Restart,      // "重启"
    EraseData,    // "复位"
    Activate,     // "激活" of "备份恢复"
    SaveReported, // "写入数据" of "系统功能": logs and reports like its neighbours
    SaveQuiet,    // "写入OLT(&S)" beside the console, where the reply is in view anyway
    SwitchOver,   // "主备倒换"
    ClearAlarms,  // "清除" of "报警状态"
};

struct SystemOperationTexts
{
    QString question; // empty: no question
    base::Icon questionIcon = base::Icon::Question;
    QString script;
    QString logText;      // empty: no log line
    QString finalMessage; // empty: no message
};

SystemOperationTexts systemOperationTexts(SystemOperation operation);

// OK/Cancel question where there is one, send, log line, message.
bool runSystemOperation(base::OpContext &ctx, SystemOperation operation);

// Automatic saving. Only the operator's click runs these; ticking the boxes
// from config.ini at start-up must not.
QString autosaveTimeScript(bool on, const QString &timeText);
QString autosaveIntervalScript(bool on, const QString &intervalText);
// The key 其他/定时保存 (其他/间隔保存) is written before the script is sent.
bool setAutosaveTime(base::OpContext &ctx, bool on, const QString &timeText);
bool setAutosaveInterval(base::OpContext &ctx, bool on, const QString &intervalText);

} // namespace olt::maintenance

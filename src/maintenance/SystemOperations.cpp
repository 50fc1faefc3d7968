/*
 * Holds the system-level operations' texts and runs them, and builds and applies the automatic
 * saving scripts. runSystemOperation takes one SystemOperationTexts record and walks it in a fixed
 * order: optional OK/Cancel question, send, optional log line, optional final message. An empty
 * field drops its step. The autosave setters take a separate path: the channel approves the script
 * first, then the switch is stored, then the script is sent.
 */
#include "maintenance/SystemOperations.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"

namespace olt::maintenance {

SystemOperationTexts systemOperationTexts(SystemOperation operation)
{
    const QString saveQuestion = QStringLiteral("确实要将配置文件及数据库文件写入OLT？");
    // The empty second line sends a bare Enter after save. Both Save members share this script and
    // question and differ only in the log line and message.
    const QString save = QStringLiteral("save\r\n\r\n");
    switch (operation) {
    case SystemOperation::Restart:
        return {QStringLiteral(
                    "请检查数据是否完全保存, 复位系统可能导致未保存数据丢失, 确实要复位系统？"),
                base::Icon::Information, QStringLiteral("reboot system\r\ny\r\n"),
                QStringLiteral("   手动重启OLT系统！"),
                QStringLiteral("重启成功，请等待系统启动！")};
    case SystemOperation::EraseData:
        return {QStringLiteral("该命令将清除主板已经加载或保存的数据, 请注意备份系统配置数据\r\n"
                               "确实要擦除主板数据库？"),
                base::Icon::Information, QStringLiteral("erase flash data active\r\ny\r\n"),
                QStringLiteral("   手动复位OLT系统！"),
                QStringLiteral("复位成功，请等待重启OLT系统！")};
    // Activate and ClearAlarms carry no question, log line or message, so running them only sends
    // the script.
    case SystemOperation::Activate:
        return {
            {}, base::Icon::None, QStringLiteral("active  configuration  system\r\ny\r\n"), {}, {}};
    case SystemOperation::SaveQuiet:
        return {saveQuestion, base::Icon::Question, save, {}, {}};
    case SystemOperation::SaveReported:
        return {saveQuestion, base::Icon::Question, save, QStringLiteral("   保存OLT数据！"),
                QStringLiteral("命令已发送，正在写入OLT系统！")};
    case SystemOperation::SwitchOver:
        return {QStringLiteral("确实要将主控倒换？"), base::Icon::Question,
                QStringLiteral("system switch-over\r\ny\r\n"), QStringLiteral("   OLT主备倒换！"),
                QStringLiteral("命令已发送，主备倒换成功！")};
    case SystemOperation::ClearAlarms:
        return {{}, base::Icon::None, QStringLiteral("alarm active clear all\r\n"), {}, {}};
    }
    return {};
}

bool runSystemOperation(base::OpContext &ctx, SystemOperation operation)
{
    const SystemOperationTexts t = systemOperationTexts(operation);
    // Cancel stops here, before anything is sent.
    if (!t.question.isEmpty() && !ctx.questions.okCancel(t.question, {}, t.questionIcon))
        return false;
    // A refused write returns false with no log line and no message.
    if (!ctx.channel.send(t.script))
        return false;
    if (!t.logText.isEmpty())
        ctx.log.write(t.logText);
    if (!t.finalMessage.isEmpty())
        ctx.questions.information(t.finalMessage);
    return true;
}

QString autosaveTimeScript(bool on, const QString &timeText)
{
    // Two blanks after "autosave" on the time line, one on the others.
    const QString body = on ? QStringLiteral("autosave type all\r\nautosave  time ") + timeText +
                                  QStringLiteral("\r\nautosave time on\r\n")
                            : QStringLiteral("autosave time off\r\n");
    // Both branches end with one extra empty line, so the off script is "autosave time off"
    // followed by a bare Enter.
    return body + QStringLiteral("\r\n");
}

QString autosaveIntervalScript(bool on, const QString &intervalText)
{
    // The interval text is used twice, once for the save interval and once for the configuration
    // interval, both lines with two blanks after "autosave".
    const QString body = on ? QStringLiteral("autosave type all\r\nautosave  interval ") +
                                  intervalText +
                                  QStringLiteral("\r\nautosave  interval configuration ") +
                                  intervalText + QStringLiteral("\r\nautosave interval on\r\n")
                            : QStringLiteral("autosave interval off\r\n");
    return body + QStringLiteral("\r\n");
}

namespace {

// The key is written before the script goes, and only once it may go.
bool setAutosave(base::OpContext &ctx, const base::SettingKey &key, bool on, const QString &script)
{
    // A script the channel does not approve leaves both the setting and the OLT untouched.
    if (!ctx.channel.approve(script))
        return false;
    base::saveSwitch(ctx.settings, ctx.questions, key, on);
    // The setting is already stored at this point, so a failed send returns false with the new
    // state saved.
    return ctx.channel.send(script);
}

} // namespace

bool setAutosaveTime(base::OpContext &ctx, bool on, const QString &timeText)
{
    return setAutosave(ctx, base::keys::kTimedSaveSwitch, on, autosaveTimeScript(on, timeText));
}

bool setAutosaveInterval(base::OpContext &ctx, bool on, const QString &intervalText)
{
    return setAutosave(ctx, base::keys::kIntervalSaveSwitch, on,
                       autosaveIntervalScript(on, intervalText));
}

} // namespace olt::maintenance

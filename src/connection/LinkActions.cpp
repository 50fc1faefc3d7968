/*
 * Builds the CLI scripts of the console buttons and sends them through the context's channel. The
 * disconnect and custom-command actions write their log line only after the send succeeded.
 */
#include "connection/LinkActions.h"

#include "base/SettingKeys.h"

namespace olt::connection {

void disconnectFromOlt(base::OpContext &ctx)
{
    // With the reconnect switch on, only the message box appears and nothing is sent.
    if (ctx.settings.isOn(base::keys::kReconnectSwitch)) {
        ctx.questions.ask(QStringLiteral("您已开启超时自动重连功能，此功能无效，请关闭后再试！"),
                          {}, base::Buttons::Ok, base::Icon::None);
        return;
    }
    // A failed send returns before logging, so the log never records a logout that did not go out.
    if (!ctx.channel.send(QStringLiteral("quit\r\nquit\r\ny\r\n")))
        return;
    ctx.log.write(QStringLiteral("   手动与OLT断开连接！"));
}

QString customCommandScript(const QString &command)
{
    return command + QStringLiteral("\r\n");
}

QString helpRequestScript(const QString &command)
{
    // No line end is added here, unlike customCommandScript.
    return command + QLatin1Char('?');
}

QString interruptScript()
{
    return QStringLiteral("Q\r\n");
}

QString idleTimeoutScript(const QString &minutes)
{
    return QStringLiteral("idle-timeout ") + minutes + QStringLiteral("\r\n");
}

bool runCustomCommand(base::OpContext &ctx, const QString &command)
{
    if (!ctx.channel.send(customCommandScript(command)))
        return false;
    ctx.log.write(QStringLiteral("   执行一次自定义命令！ ") + command);
    return true;
}

} // namespace olt::connection

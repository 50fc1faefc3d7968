/*
 * Turns each ssh::Failure and the host-key situations into the operator's Chinese texts: a
 * status-bar phrase, the unknown-key question, the key-changed and unattended warnings, and the
 * console form of any text. All of them are pure functions with no shared state, and the caller
 * picks the one that fits where the text is shown.
 */
#include "connection/SshTexts.h"

namespace olt::connection::ssh {

// Rejected and NoPasswordAuth share one status phrase. The detailed reason is in kRejectedText or
// kNoPasswordAuthText.
QString failureStatus(Failure failure)
{
    switch (failure) {
    case Failure::Connect:
        return QStringLiteral("SSH连接失败");
    case Failure::KeyDeclined:
        return QStringLiteral("未接受主机密钥");
    case Failure::KeyUnattended:
        return QStringLiteral("主机密钥未知，等待确认");
    case Failure::KeyChanged:
        return QStringLiteral("主机密钥已改变，已拒绝连接");
    case Failure::KnownHostsFile:
        return QStringLiteral("主机密钥文件错误");
    case Failure::Rejected:
        return QStringLiteral("SSH登录失败");
    case Failure::NoPasswordAuth:
        return QStringLiteral("SSH登录失败");
    case Failure::NoShell:
        return QStringLiteral("未打开命令行");
    case Failure::Lost:
        return QStringLiteral("SSH连接中断");
    }
    // Reached only for a value outside the enum, such as a cast int, and gives an empty status.
    return {};
}

QString unknownKeyQuestion(const QString &host, quint16 port, const QString &keyType,
                           const QString &fingerprint)
{
    // The two-argument arg fills %3 and %4 in one pass, so a '%' inside the key type is never read
    // as the fingerprint's placeholder.
    return QStringLiteral("首次通过SSH连接 %1 端口 %2，无法确认对方就是您的OLT。\n\n"
                          "主机密钥类型：%3\n指纹：%4\n\n"
                          "请与OLT上显示的指纹核对。确认并保存此密钥，继续连接吗？")
        .arg(host)
        .arg(port)
        .arg(keyType, fingerprint);
}

QString keyChangedText(const QString &host, quint16 port, const QString &storedFingerprint,
                       const QString &offeredFingerprint)
{
    return QStringLiteral("警告：%1 端口 %2 的SSH主机密钥已改变！已保存的指纹：%3，"
                          "对方现在出示的指纹：%4。可能有人冒充OLT，连接已断开，未发送密码。"
                          "如确认OLT更换了密钥，请在控制面板中删除已保存的主机密钥后重连。")
        .arg(host)
        .arg(port)
        .arg(storedFingerprint, offeredFingerprint);
}

QString keyUnattendedText(const QString &host, quint16 port)
{
    return QStringLiteral("%1 端口 %2 的SSH主机密钥未知，自动重连不会自行接受，已停止。"
                          "请点击“重连OLT”并确认密钥。")
        .arg(host)
        .arg(port);
}

QString consoleLine(const QString &text)
{
    // CRLF on both sides puts the note on a line of its own even after a half-written terminal
    // line. For example, "x" becomes "\r\n（x）\r\n" with full-width brackets.
    return QStringLiteral("\r\n（") + text + QStringLiteral("）\r\n");
}

} // namespace olt::connection::ssh

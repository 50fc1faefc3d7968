#pragma once

#include <QString>

namespace olt::connection::ssh {

// What went wrong on an SSH connection before or while its shell was open.
enum class Failure {
    Connect,        // no TCP connection, or the SSH handshake failed
    KeyDeclined,    // the operator did not accept an unknown host key
    KeyUnattended,  // an unknown host key on a connection nobody is watching
    KeyChanged,     // the host key differs from the stored one
    KnownHostsFile, // the known-hosts file could not be read or written
    Rejected,       // user name or password refused
    NoPasswordAuth, // the OLT offers neither password nor keyboard-interactive
    NoShell,        // logged in, but no interactive shell
    Lost,           // the connection ended with an error
};

// The status-bar text of each failure.
QString failureStatus(Failure failure);

// The question shown for a host key seen for the first time.
QString unknownKeyQuestion(const QString &host, quint16 port, const QString &keyType,
                           const QString &fingerprint);
inline const QString kUnknownKeyTitle = QStringLiteral("SSH主机密钥");

QString keyChangedText(const QString &host, quint16 port, const QString &storedFingerprint,
                       const QString &offeredFingerprint);
QString keyUnattendedText(const QString &host, quint16 port);
inline const QString kKeyDeclinedText = QStringLiteral("未接受OLT的SSH主机密钥，连接已断开。");
inline const QString kRejectedText =
    QStringLiteral("SSH登录失败：用户名或密码不正确（未重试，请检查控制面板中的帐号和密码）。");
inline const QString kNoPasswordAuthText = QStringLiteral("SSH登录失败：OLT不接受密码登录。");
inline const QString kNoShellText = QStringLiteral("SSH已登录，但OLT没有打开命令行。");
inline const QString kTimeoutText = QStringLiteral("SSH连接超时。");

// The console pane's form of a failure text: a line of its own, in brackets.
QString consoleLine(const QString &text);

} // namespace olt::connection::ssh

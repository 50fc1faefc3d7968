#pragma once

#include <QByteArray>
#include <QString>

namespace olt::connection::login {

// The fixed bytes of the OLT's login dialogue (ASCII apart from the notice).
inline const QByteArray kUserNamePrompt = QByteArrayLiteral("\r\n>>User name:");
inline const QByteArray kDeviceBanner =
    QByteArrayLiteral("\r\n  Kelvar Integrated Access Software.");
inline const QByteArray kLoginFailure = QByteArrayLiteral("\r\n  Username or password invalid.");
inline const QString kLoginScript =
    QStringLiteral("\r\nQ\r\n\r\nenable\r\nconfig\r\nswitch language-mode\r\n\r\n");
inline const QString kTimeoutNotice = QStringLiteral("请重建连接后登录");

inline const QString kRejectedText = QStringLiteral("用户名或密码不正确！");

// A peer that accepts the connection but never asks for a user name.
inline const QString kNoPromptConsole =
    QStringLiteral("\r\n（连接后未收到OLT的登录提示，未登录，连接已断开）\r\n");
inline const QString kNoPromptStatus = QStringLiteral("未登录（无登录提示）");
// One that asks for a user name but does not reach the configuration prompt.
inline const QString kIncompleteConsole =
    QStringLiteral("\r\n（收到OLT的登录提示后，登录超时内未进入配置模式，未登录，连接已断开）\r\n");
inline const QString kIncompleteStatus = QStringLiteral("未登录（登录超时）");

} // namespace olt::connection::login

#pragma once

#include "base/SettingKey.h"

// Every key of config.ini the program reads or writes, with the value a
// missing key stands for. Code names keys through this table only.
namespace olt::base::keys {

// [OLT]: the connection and the program's switches.
inline constexpr SettingKey kOltAddress{u"OLT", u"IP地址"};
inline constexpr SettingKey kOltPort{u"OLT", u"端口"};
inline constexpr SettingKey kOltUser{u"OLT", u"帐号"};
inline constexpr SettingKey kOltPassword{u"OLT", u"密码"};
inline constexpr SettingKey kOltIdentification{u"OLT", u"标识"};
inline constexpr SettingKey kOltLoginTimeout{u"OLT", u"登录超时"};
inline constexpr SettingKey kLogSwitch{u"OLT", u"开启日志", u"真"};
inline constexpr SettingKey kReconnectSwitch{u"OLT", u"自动重连"};
inline constexpr SettingKey kAutoRegistrationSwitch{u"OLT", u"自动注册"};
inline constexpr SettingKey kRelocationSwitch{u"OLT", u"自动移机"};
inline constexpr SettingKey kIptvSwitch{u"OLT", u"开启IPTV"};

// [基本]: the operator's defaults and templates.
inline constexpr SettingKey kRegistrationPeriod{u"基本", u"周期", u"1"};

// Operation verdicts: the preview before a write, and how long a reply may take.
inline constexpr SettingKey kPreviewSwitch{u"其他", u"发送前预览"};
inline constexpr SettingKey kAnswerTimeout{u"其他", u"应答超时", u"30"};

} // namespace olt::base::keys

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

// [光功率]: optical power thresholds (dBm, GPON class B+ when missing) and the polling.
inline constexpr SettingKey kOpticalOntRxLowAlarm{u"光功率", u"ONT接收过低", u"-27"};
inline constexpr SettingKey kOpticalOntRxLowWarning{u"光功率", u"ONT接收偏低", u"-25"};
inline constexpr SettingKey kOpticalOntRxHighAlarm{u"光功率", u"ONT接收过高", u"-8"};
inline constexpr SettingKey kOpticalOltRxLowAlarm{u"光功率", u"OLT接收过低", u"-28"};
inline constexpr SettingKey kOpticalOltRxLowWarning{u"光功率", u"OLT接收偏低", u"-26"};
inline constexpr SettingKey kOpticalOltRxHighAlarm{u"光功率", u"OLT接收过高", u"-8"};
inline constexpr SettingKey kOpticalWatchSwitch{u"光功率", u"光功率巡检"};
inline constexpr SettingKey kOpticalWatchPeriod{u"光功率", u"巡检周期", u"10"};

} // namespace olt::base::keys

#pragma once

#include "base/SettingKey.h"

#include <span>

// Every key of config.ini the program reads or writes, with the value a
// missing key stands for. Code names keys through this table only.
namespace olt::base::keys {

// Every fixed key below (the per-port keys of [映射] are not fixed); listed in
// SettingKeys.cpp, so a new key goes there as well.
std::span<const SettingKey> all();

// [OLT]: the connection and the program's switches.
inline constexpr SettingKey kOltAddress{u"OLT", u"IP地址"};
inline constexpr SettingKey kOltPort{u"OLT", u"端口"};
inline constexpr SettingKey kOltUser{u"OLT", u"帐号"};
inline constexpr SettingKey kOltPassword{u"OLT", u"密码"};
inline constexpr SettingKey kOltIdentification{u"OLT", u"标识"};
// Empty or invalid means 20 seconds (OltLink::loginTimeoutMs).
inline constexpr SettingKey kOltLoginTimeout{u"OLT", u"登录超时"};
inline constexpr SettingKey kLogSwitch{u"OLT", u"开启日志", u"真"};
inline constexpr SettingKey kReconnectSwitch{u"OLT", u"自动重连"};
inline constexpr SettingKey kAutoRegistrationSwitch{u"OLT", u"自动注册"};
inline constexpr SettingKey kRelocationSwitch{u"OLT", u"自动移机"};
inline constexpr SettingKey kIptvSwitch{u"OLT", u"开启IPTV"};

// [基本]: the operator's defaults and templates.
// Line and service profiles of a registration.
inline constexpr SettingKey kGponLineProfile{u"基本", u"G线路模板", u"1"};
inline constexpr SettingKey kGponServiceProfile{u"基本", u"G业务模板", u"1"};
inline constexpr SettingKey kEponLineProfile{u"基本", u"E线路模板", u"2"};
inline constexpr SettingKey kEponServiceProfile{u"基本", u"E业务模板", u"2"};
// VLANs: also the placeholders of the same name in the templates below.
inline constexpr SettingKey kServiceOuterVlan{u"基本", u"业务外层", u"100"};
inline constexpr SettingKey kServiceInnerVlan{u"基本", u"业务内层", u"41"};
inline constexpr SettingKey kIptvOuterVlan{u"基本", u"点播外层", u"3444"};
inline constexpr SettingKey kIptvInnerVlan{u"基本", u"点播内层", u"45"};
inline constexpr SettingKey kMulticastVlan{u"基本", u"组播VLAN", u"3501"};
inline constexpr SettingKey kGemport{u"基本", u"gemport", u"1"};
// The service VLAN shown in the automatic registration's log line.
inline constexpr SettingKey kServiceVlan{u"基本", u"业务VLAN", u"100"};
// Where the ONT pages and the board fields start.
inline constexpr SettingKey kOntFrame{u"基本", u"框", u"0"};
inline constexpr SettingKey kOntSlot{u"基本", u"板", u"1"};
inline constexpr SettingKey kOntPort{u"基本", u"端口", u"0"};
inline constexpr SettingKey kServiceBoard{u"基本", u"业务板", u"0/1"};
// Automatic registration period (minutes) and batch registration.
inline constexpr SettingKey kRegistrationPeriod{u"基本", u"周期", u"1"};
inline constexpr SettingKey kBatchStart{u"基本", u"起始编号", u"0"};
inline constexpr SettingKey kBatchPattern{u"基本", u"注册码规则", u"0-(B)-(P)-(O)"};
// Service-flow templates sent after a registration; empty sends an empty block.
inline constexpr SettingKey kGponInterfaceTemplate{u"基本", u"GPON缺省"};
inline constexpr SettingKey kGponServiceTemplate{u"基本", u"GPON业务流"};
inline constexpr SettingKey kEponInterfaceTemplate{u"基本", u"EPON缺省"};
inline constexpr SettingKey kEponServiceTemplate{u"基本", u"EPON业务流"};
inline constexpr SettingKey kIptvTemplate{u"基本", u"BTV业务"};
// Counters the templates use; each is also its placeholder.
inline constexpr SettingKey kIncrementCounter{u"基本", u"递增数值"};
inline constexpr SettingKey kDecrementCounter{u"基本", u"递减数值"};

// [配置]: the fields of "基本设置" as last sent.
inline constexpr SettingKey kMethIndex{u"配置", u"接口索引", u"0"};
inline constexpr SettingKey kMethIp{u"配置", u"接口IP", u"10.11.104.2"};
inline constexpr SettingKey kMethMask{u"配置", u"接口子网掩码", u"255.255.255.0"};
inline constexpr SettingKey kManagementVlan{u"配置", u"管理VLAN", u"50"};
inline constexpr SettingKey kManagementIp{u"配置", u"管理IP", u"192.168.88.200"};
inline constexpr SettingKey kManagementMask{u"配置", u"管理子网掩码", u"255.255.255.0"};
inline constexpr SettingKey kRouteIp{u"配置", u"默认IP", u"0.0.0.0"};
inline constexpr SettingKey kRouteMask{u"配置", u"默认子网掩码", u"0.0.0.0"};
inline constexpr SettingKey kRouteGateway{u"配置", u"默认网关", u"192.168.88.254"};
inline constexpr SettingKey kVlanCreate{u"配置", u"创建VLAN", u"100"};
inline constexpr SettingKey kVlanUplinkBoard{u"配置", u"透传", u"0/19"};
inline constexpr SettingKey kVlanUplinkPort{u"配置", u"创建端口", u"0"};
inline constexpr SettingKey kNativeBoard{u"配置", u"默认上联板", u"0/19"};
inline constexpr SettingKey kNativePort{u"配置", u"默认端口", u"0"};
inline constexpr SettingKey kNativeVlan{u"配置", u"默认VLAN", u"100"};

// [其他]: the check boxes of "安全" and "系统自动保存".
inline constexpr SettingKey kIpOptimiseSwitch{u"其他", u"IP优化全局"};
inline constexpr SettingKey kIpSpoofingSwitch{u"其他", u"防御IP欺骗"};
inline constexpr SettingKey kMacFlappingSwitch{u"其他", u"防御MAC漂移"};
inline constexpr SettingKey kMacSpoofingSwitch{u"其他", u"防御MAC欺骗"};
inline constexpr SettingKey kDosSwitch{u"其他", u"防御DOS攻击"};
inline constexpr SettingKey kIcmpSwitch{u"其他", u"防御ICMP攻击"};
inline constexpr SettingKey kLoopSwitch{u"其他", u"防御环路"};
inline constexpr SettingKey kIpv6SpoofingSwitch{u"其他", u"防御IPV6欺骗"};
inline constexpr SettingKey kTimedSaveSwitch{u"其他", u"定时保存"};
inline constexpr SettingKey kIntervalSaveSwitch{u"其他", u"间隔保存"};

// [映射]: one key per PON port ("slot/port"), its service outer VLAN. The key
// views the caller's texts, so use it within the expression that makes it.
constexpr SettingKey portOuterVlan(QStringView slotPort, QStringView fallback)
{
    return {u"映射", slotPort, fallback};
}

// [OLT]: the SSH transport ("SSH" selects it; anything else is Telnet).
inline constexpr SettingKey kOltProtocol{u"OLT", u"协议"};
inline constexpr SettingKey kOltSshPort{u"OLT", u"SSH端口", u"22"};

// [光功率]: optical power thresholds (dBm, GPON class B+ when missing) and the polling.
inline constexpr SettingKey kOpticalOntRxLowAlarm{u"光功率", u"ONT接收过低", u"-27"};
inline constexpr SettingKey kOpticalOntRxLowWarning{u"光功率", u"ONT接收偏低", u"-25"};
inline constexpr SettingKey kOpticalOntRxHighAlarm{u"光功率", u"ONT接收过高", u"-8"};
inline constexpr SettingKey kOpticalOltRxLowAlarm{u"光功率", u"OLT接收过低", u"-28"};
inline constexpr SettingKey kOpticalOltRxLowWarning{u"光功率", u"OLT接收偏低", u"-26"};
inline constexpr SettingKey kOpticalOltRxHighAlarm{u"光功率", u"OLT接收过高", u"-8"};
inline constexpr SettingKey kOpticalWatchSwitch{u"光功率", u"光功率巡检"};
inline constexpr SettingKey kOpticalWatchPeriod{u"光功率", u"巡检周期", u"10"};

// The boards read once after the login while the chassis page is shown.
inline constexpr SettingKey kBoardsAtLoginSwitch{u"其他", u"登录读机框"};

// [窗口]: the operator's window size and splitter positions, kept between runs.
inline constexpr SettingKey kWindowSize{u"窗口", u"窗口大小"};
inline constexpr SettingKey kWindowSplits{u"窗口", u"分隔位置"};

// Operation verdicts: the preview before a write, and how long a reply may take.
inline constexpr SettingKey kPreviewSwitch{u"其他", u"发送前预览"};
inline constexpr SettingKey kAnswerTimeout{u"其他", u"应答超时", u"30"};

// [数据库]: where operation records are kept between runs. 类型 "SQLite" keeps
// them in 文件 beside the program, "PostgreSQL" in a team's server, "关闭" nowhere.
inline constexpr SettingKey kStoreKind{u"数据库", u"类型", u"SQLite"};
inline constexpr SettingKey kStoreFile{u"数据库", u"文件", u"console.db"};
inline constexpr SettingKey kStoreHost{u"数据库", u"主机", u"127.0.0.1"};
inline constexpr SettingKey kStorePort{u"数据库", u"端口", u"5432"};
inline constexpr SettingKey kStoreName{u"数据库", u"库名", u"olt_console"};
inline constexpr SettingKey kStoreUser{u"数据库", u"帐号"};
// Encoded like the OLT password.
inline constexpr SettingKey kStorePassword{u"数据库", u"密码"};
// How many days sightings of ONTs and optical readings are kept; 0 keeps them.
inline constexpr SettingKey kStoreSightingDays{u"数据库", u"目击保留天数", u"90"};
inline constexpr SettingKey kStoreReadingDays{u"数据库", u"光功率保留天数", u"90"};

} // namespace olt::base::keys

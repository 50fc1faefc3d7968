/*
 * Reads key names from an ini file decoded as GBK and holds a fixed table of expected config.ini
 * keys with defaults, so tests can compare the two. iniKeys walks the file line by line and tracks
 * whether it is inside the wanted section. settingKeys builds its list on the first call and
 * returns the same reference on every later call. settingSections lists the section names in file
 * order, including one that settingKeys has no rows for.
 */
#include "support/IniKeys.h"

#include "base/Gbk.h"

#include <QFile>

#include <initializer_list>
#include <utility>

namespace olt::test {

QStringList iniKeys(const QString &iniPath, const QString &section)
{
    QFile f(iniPath);
    // An unreadable file gives an empty list, the same as a section with no keys.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    bool inside = false;
    // Splits only on CRLF and trims nothing, so headers, comments and keys must start in the first
    // column of CRLF-terminated lines.
    for (const QString &line : base::fromGbk(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside && line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

const QList<SettingKey> &settingKeys()
{
    // A function-local static, initialised once even under concurrent first calls. Every later
    // call gets the same list.
    static const QList<SettingKey> keys = [] {
        QList<SettingKey> k;
        // Appends rows in the order given. The literals are read as UTF-8, so this source file
        // must be saved as UTF-8.
        auto add = [&k](const char *section,
                        std::initializer_list<std::pair<const char *, const char *>> rows) {
            for (const auto &[key, value] : rows)
                k.append(
                    {QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value)});
        };
        add("OLT", {{"IP地址", ""},
                    {"端口", ""},
                    {"帐号", ""},
                    {"密码", ""},
                    {"标识", ""},
                    {"开启日志", "真"},
                    {"自动重连", ""},
                    {"登录超时", "20"},
                    {"自动注册", ""},
                    {"自动移机", ""},
                    {"开启IPTV", ""},
                    {"特殊系统支持", ""},
                    {"协议", ""},
                    {"SSH端口", "22"}});
        add("基本", {{"G线路模板", "1"},   {"G业务模板", "1"},  {"E线路模板", "2"},
                     {"E业务模板", "2"},   {"业务外层", "100"}, {"业务内层", "41"},
                     {"点播外层", "3444"}, {"点播内层", "45"},  {"组播VLAN", "3501"},
                     {"gemport", "1"},     {"业务VLAN", "100"}, {"框", "0"},
                     {"板", "1"},          {"端口", "0"},       {"业务板", "0/1"},
                     {"周期", "1"},        {"起始编号", "0"},   {"注册码规则", "0-(B)-(P)-(O)"},
                     {"GPON缺省", ""},     {"GPON业务流", ""},  {"EPON缺省", ""},
                     {"EPON业务流", ""},   {"BTV业务", ""},     {"递增数值", ""},
                     {"递减数值", ""}});
        add("配置", {{"接口索引", "0"},
                     {"接口IP", "10.11.104.2"},
                     {"接口子网掩码", "255.255.255.0"},
                     {"管理VLAN", "50"},
                     {"管理IP", "192.168.88.200"},
                     {"管理子网掩码", "255.255.255.0"},
                     {"默认IP", "0.0.0.0"},
                     {"默认子网掩码", "0.0.0.0"},
                     {"默认网关", "192.168.88.254"},
                     {"创建VLAN", "100"},
                     {"透传", "0/19"},
                     {"创建端口", "0"},
                     {"默认上联板", "0/19"},
                     {"默认端口", "0"},
                     {"默认VLAN", "100"}});
        add("其他", {{"IP优化全局", ""},
                     {"防御IP欺骗", ""},
                     {"防御MAC漂移", ""},
                     {"防御MAC欺骗", ""},
                     {"防御DOS攻击", ""},
                     {"防御ICMP攻击", ""},
                     {"防御环路", ""},
                     {"防御IPV6欺骗", ""},
                     {"定时保存", ""},
                     {"间隔保存", ""},
                     {"发送前预览", ""},
                     {"登录读机框", ""},
                     {"应答超时", "30"}});
        add("光功率", {{"ONT接收过低", "-27"},
                       {"ONT接收偏低", "-25"},
                       {"ONT接收过高", "-8"},
                       {"OLT接收过低", "-28"},
                       {"OLT接收偏低", "-26"},
                       {"OLT接收过高", "-8"},
                       {"光功率巡检", ""},
                       {"巡检周期", "10"}});
        add("窗口", {{"窗口大小", ""}, {"分隔位置", ""}});
        add("数据库", {{"类型", "SQLite"},
                       {"文件", "console.db"},
                       {"主机", "127.0.0.1"},
                       {"端口", "5432"},
                       {"库名", "olt_console"},
                       {"帐号", ""},
                       {"密码", ""},
                       {"目击保留天数", "90"},
                       {"光功率保留天数", "90"}});
        return k;
    }();
    return keys;
}

// Builds a new list on each call. "映射" is included although settingKeys has no rows for it.
QStringList settingSections()
{
    return {QStringLiteral("OLT"),  QStringLiteral("基本"),  QStringLiteral("配置"),
            QStringLiteral("其他"), QStringLiteral("映射"),  QStringLiteral("光功率"),
            QStringLiteral("窗口"), QStringLiteral("数据库")};
}

} // namespace olt::test

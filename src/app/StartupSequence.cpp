#include "app/StartupSequence.h"

#include "app/StartupWindow.h"
#include "base/OperationLog.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/Settings.h"
#include "connection/Connector.h"
#include "operations/RegistrationPeriod.h"
#include "replies/ReplyTargets.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace olt::app {

namespace {
const QString kOlt = QStringLiteral("OLT");
const QString kBasic = QStringLiteral("基本");
const QString kConfig = QStringLiteral("配置");
const QString kOther = QStringLiteral("其他");
} // namespace

const QList<StartupField> &startupFields()
{
    static const QList<StartupField> fields = {
        {kBasic, QStringLiteral("框"), QStringLiteral("0"), FieldId::Frames},
        {kBasic, QStringLiteral("板"), QStringLiteral("1"), FieldId::Slots},
        {kBasic, QStringLiteral("端口"), QStringLiteral("0"), FieldId::Ports},
        {kBasic, QStringLiteral("业务板"), QStringLiteral("0/1"), FieldId::Boards},
        {kBasic, QStringLiteral("周期"), QStringLiteral("1"), FieldId::AutoPeriod},
        {kBasic, QStringLiteral("业务外层"), QStringLiteral("100"), FieldId::RegistrationOuterVlan},
        {kBasic, QStringLiteral("业务内层"), QStringLiteral("41"),
         FieldId::RegistrationServiceVlan},
        {kBasic, QStringLiteral("起始编号"), QStringLiteral("0"), FieldId::BatchStart},
        {kBasic, QStringLiteral("注册码规则"), QStringLiteral("0-(B)-(P)-(O)"),
         FieldId::BatchPattern},
        {kConfig, QStringLiteral("接口索引"), QStringLiteral("0"), FieldId::MethIndex},
        {kConfig, QStringLiteral("接口IP"), QStringLiteral("10.11.104.2"), FieldId::MethIp},
        {kConfig, QStringLiteral("接口子网掩码"), QStringLiteral("255.255.255.0"),
         FieldId::MethMask},
        {kConfig, QStringLiteral("管理VLAN"), QStringLiteral("50"), FieldId::ManagementVlan},
        {kConfig, QStringLiteral("管理IP"), QStringLiteral("192.168.88.200"),
         FieldId::ManagementIp},
        {kConfig, QStringLiteral("管理子网掩码"), QStringLiteral("255.255.255.0"),
         FieldId::ManagementMask},
        {kConfig, QStringLiteral("默认IP"), QStringLiteral("0.0.0.0"), FieldId::RouteIp},
        {kConfig, QStringLiteral("默认子网掩码"), QStringLiteral("0.0.0.0"), FieldId::RouteMask},
        {kConfig, QStringLiteral("默认网关"), QStringLiteral("192.168.88.254"),
         FieldId::RouteGateway},
        {kConfig, QStringLiteral("创建VLAN"), QStringLiteral("100"), FieldId::VlanCreate},
        {kConfig, QStringLiteral("透传"), QStringLiteral("0/19"), FieldId::VlanUplinkBoard},
        {kConfig, QStringLiteral("创建端口"), QStringLiteral("0"), FieldId::VlanUplinkPort},
        {kConfig, QStringLiteral("默认上联板"), QStringLiteral("0/19"), FieldId::NativeBoard},
        {kConfig, QStringLiteral("默认端口"), QStringLiteral("0"), FieldId::NativePort},
        {kConfig, QStringLiteral("默认VLAN"), QStringLiteral("100"), FieldId::NativeVlan},
        {kBasic, QStringLiteral("业务外层"), QStringLiteral("100"), FieldId::ServiceOuterVlan},
        {kBasic, QStringLiteral("业务内层"), QStringLiteral("41"), FieldId::ServiceInnerVlan},
        {kBasic, QStringLiteral("点播外层"), QStringLiteral("3444"), FieldId::IptvOuterVlan},
        {kBasic, QStringLiteral("点播内层"), QStringLiteral("45"), FieldId::IptvInnerVlan},
        {kBasic, QStringLiteral("组播VLAN"), QStringLiteral("3501"), FieldId::MulticastVlan},
        {kBasic, QStringLiteral("gemport"), QStringLiteral("1"), FieldId::Gemport},
    };
    return fields;
}

const QList<StartupSwitch> &startupSwitches()
{
    static const QList<StartupSwitch> switches = {
        {kOther, QStringLiteral("IP优化全局"), SwitchId::IpOptimise},
        {kOther, QStringLiteral("防御IP欺骗"), SwitchId::IpSpoofing},
        {kOther, QStringLiteral("防御MAC漂移"), SwitchId::MacFlapping},
        {kOther, QStringLiteral("防御MAC欺骗"), SwitchId::MacSpoofing},
        {kOther, QStringLiteral("防御DOS攻击"), SwitchId::Dos},
        {kOther, QStringLiteral("防御ICMP攻击"), SwitchId::Icmp},
        {kOther, QStringLiteral("防御环路"), SwitchId::Loop},
        {kOther, QStringLiteral("防御IPV6欺骗"), SwitchId::Ipv6Spoofing},
        {kOther, QStringLiteral("定时保存"), SwitchId::TimedSave},
        {kOther, QStringLiteral("间隔保存"), SwitchId::IntervalSave},
        {kOlt, QStringLiteral("开启IPTV"), SwitchId::Iptv},
        {kOlt, QStringLiteral("自动移机"), SwitchId::Relocation},
    };
    return switches;
}

StartupSequence::StartupSequence(base::Settings &settings, const base::OperationLog &log,
                                 base::IQuestions &questions, base::IPlatform &platform,
                                 connection::IConnector &connector, IStartupWindow &window)
    : m_settings(settings)
    , m_log(log)
    , m_questions(questions)
    , m_platform(platform)
    , m_connector(connector)
    , m_window(window)
{
    // The window uses Qt's own look, so "特殊系统支持" has no effect and has no step.
    m_steps = {
        {QStringLiteral("single-instance"), [this] { return singleInstance(); }},
        {QStringLiteral("first-log-line"), [this] { return firstLogLine(); }},
        {QStringLiteral("chassis-layout"), [this] { return chassisLayout(); }},
        {QStringLiteral("first-run-stop"), [this] { return firstRunStop(); }},
        {QStringLiteral("reachability"), [this] { return reachability(); }},
        {QStringLiteral("tray-icon"), [this] { return trayIcon(); }},
        {QStringLiteral("caption"), [this] { return caption(); }},
        {QStringLiteral("auto-registration"), [this] { return autoRegistration(); }},
        {QStringLiteral("fields"), [this] { return fields(); }},
        {QStringLiteral("registration-group"), [this] { return registrationGroup(); }},
        {QStringLiteral("switches"), [this] { return switches(); }},
        {QStringLiteral("grid-headers"), [this] { return gridHeaders(); }},
    };
}

QStringList StartupSequence::stepNames() const
{
    QStringList names;
    for (const Step &step : m_steps)
        names << step.name;
    return names;
}

StartupSequence::Outcome StartupSequence::run()
{
    // Dozens of keys are read here: the file is read once for all of them.
    const base::Settings::Snapshot snapshot(m_settings);
    for (const Step &step : m_steps) {
        if (step.run() == Outcome::EndProgram)
            return Outcome::EndProgram;
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::singleInstance()
{
    return m_window.claimSingleInstance() ? Outcome::Continue : Outcome::EndProgram;
}

StartupSequence::Outcome StartupSequence::firstLogLine()
{
    m_log.write(QStringLiteral("   系统初始化成功！"));
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::chassisLayout()
{
    m_window.layoutChassis();
    return Outcome::Continue;
}

QString damagedSettingsText(const base::Settings &settings, const QString &problem)
{
    return QStringLiteral("配置文件已损坏或无法读取：") +
           QDir::toNativeSeparators(settings.filePath()) + QStringLiteral("\r\n") + problem;
}

StartupSequence::Outcome StartupSequence::firstRunStop()
{
    // Only the first copy gets here, so no save of another copy is cut short.
    m_settings.removeInterruptedSaves();
    if (const QString problem = m_settings.problem(); !problem.isEmpty())
        m_questions.error(damagedSettingsText(m_settings, problem));
    if (!m_settings.read(kOlt, QStringLiteral("密码")).isEmpty())
        return Outcome::Continue;
    m_questions.ask(QStringLiteral("首次使用请先在程序控制面板窗口设置正确的配置信息\r\n"
                                   "然后点击测试并保存，保存完毕关闭并重新打开本软件！"),
                    {}, base::Buttons::Ok, base::Icon::None);
    m_window.runSettingsWindow();
    return Outcome::EndProgram;
}

StartupSequence::Outcome StartupSequence::reachability()
{
    const QString address = m_settings.read(kOlt, QStringLiteral("IP地址"));
    if (!address.isEmpty() && m_platform.ping(address, kPingTimeoutMs)) {
        m_connector.connectToOlt();
    } else {
        m_questions.ask(QStringLiteral("尝试连接OLT地址：") + address +
                            QStringLiteral(" 失败，请检查后手动重连OLT！"),
                        QStringLiteral("连接失败"), base::Buttons::Ok, base::Icon::None);
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::trayIcon()
{
    m_window.showTrayIcon();
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::caption()
{
    m_window.appendCaption(QStringLiteral(" - ") + m_settings.read(kOlt, QStringLiteral("标识")));
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::autoRegistration()
{
    if (m_settings.isOn(kOlt, QStringLiteral("自动注册"))) {
        const QString period = m_settings.read(kBasic, QStringLiteral("周期"), QStringLiteral("1"));
        const int interval = operations::registrationIntervalMs(period);
        m_window.setAutoRegistration(true, interval);
        // The switch stays ticked as stored; the operator learns why nothing runs.
        if (interval <= 0)
            m_questions.ask(operations::unusablePeriodNote(period), {}, base::Buttons::Ok,
                            base::Icon::Warning);
    } else {
        m_window.setAutoRegistration(false, 0);
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::fields()
{
    for (const StartupField &field : startupFields())
        m_window.setFieldText(field.target,
                              m_settings.read(field.section, field.key, field.defaultValue));
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::registrationGroup()
{
    m_window.placeRegistrationGroup();
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::switches()
{
    for (const StartupSwitch &entry : startupSwitches()) {
        if (m_settings.isOn(entry.section, entry.key))
            m_window.tickSwitch(entry.target);
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::gridHeaders()
{
    m_window.setGridHeaders();
    return Outcome::Continue;
}

} // namespace olt::app

#include "app/StartupSequence.h"

#include "connection/Connector.h"
#include "base/OperationLog.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/Settings.h"
#include "app/StartupWindow.h"
#include "operations/RegistrationPeriod.h"
#include "replies/ReplyTargets.h"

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
        {kBasic, QStringLiteral("框"), QStringLiteral("0"), QStringLiteral("frames")},
        {kBasic, QStringLiteral("板"), QStringLiteral("1"), QStringLiteral("slots")},
        {kBasic, QStringLiteral("端口"), QStringLiteral("0"), QStringLiteral("ports")},
        {kBasic, QStringLiteral("业务板"), QStringLiteral("0/1"), QStringLiteral("boards")},
        {kBasic, QStringLiteral("周期"), QStringLiteral("1"), QStringLiteral("autoPeriod")},
        {kBasic, QStringLiteral("业务外层"), QStringLiteral("100"), QStringLiteral("regOuterVlan")},
        {kBasic, QStringLiteral("业务内层"), QStringLiteral("41"), QStringLiteral("regServiceVlan")},
        {kBasic, QStringLiteral("起始编号"), QStringLiteral("0"), QStringLiteral("batchStart")},
        {kBasic, QStringLiteral("注册码规则"), QStringLiteral("0-(B)-(P)-(O)"), QStringLiteral("batchPattern")},
        {kConfig, QStringLiteral("接口索引"), QStringLiteral("0"), QStringLiteral("methIndex")},
        {kConfig, QStringLiteral("接口IP"), QStringLiteral("10.11.104.2"), QStringLiteral("methIp")},
        {kConfig, QStringLiteral("接口子网掩码"), QStringLiteral("255.255.255.0"), QStringLiteral("methMask")},
        {kConfig, QStringLiteral("管理VLAN"), QStringLiteral("50"), QStringLiteral("mgmtVlan")},
        {kConfig, QStringLiteral("管理IP"), QStringLiteral("192.168.88.200"), QStringLiteral("mgmtIp")},
        {kConfig, QStringLiteral("管理子网掩码"), QStringLiteral("255.255.255.0"), QStringLiteral("mgmtMask")},
        {kConfig, QStringLiteral("默认IP"), QStringLiteral("0.0.0.0"), QStringLiteral("routeIp")},
        {kConfig, QStringLiteral("默认子网掩码"), QStringLiteral("0.0.0.0"), QStringLiteral("routeMask")},
        {kConfig, QStringLiteral("默认网关"), QStringLiteral("192.168.88.254"), QStringLiteral("routeGateway")},
        {kConfig, QStringLiteral("创建VLAN"), QStringLiteral("100"), QStringLiteral("vlanCreate")},
        {kConfig, QStringLiteral("透传"), QStringLiteral("0/19"), QStringLiteral("vlanUplinkBoard")},
        {kConfig, QStringLiteral("创建端口"), QStringLiteral("0"), QStringLiteral("vlanUplinkPort")},
        {kConfig, QStringLiteral("默认上联板"), QStringLiteral("0/19"), QStringLiteral("nativeBoard")},
        {kConfig, QStringLiteral("默认端口"), QStringLiteral("0"), QStringLiteral("nativePort")},
        {kConfig, QStringLiteral("默认VLAN"), QStringLiteral("100"), QStringLiteral("nativeVlan")},
        {kBasic, QStringLiteral("业务外层"), QStringLiteral("100"), QStringLiteral("openOuterVlan")},
        {kBasic, QStringLiteral("业务内层"), QStringLiteral("41"), QStringLiteral("openInnerVlan")},
        {kBasic, QStringLiteral("点播外层"), QStringLiteral("3444"), QStringLiteral("openIptvOuterVlan")},
        {kBasic, QStringLiteral("点播内层"), QStringLiteral("45"), QStringLiteral("openIptvInnerVlan")},
        {kBasic, QStringLiteral("组播VLAN"), QStringLiteral("3501"), QStringLiteral("openMulticastVlan")},
        {kBasic, QStringLiteral("gemport"), QStringLiteral("1"), QStringLiteral("openGemport")},
    };
    return fields;
}

const QList<StartupSwitch> &startupSwitches()
{
    static const QList<StartupSwitch> switches = {
        {kOther, QStringLiteral("IP优化全局"), QStringLiteral("IP优化全局")},
        {kOther, QStringLiteral("防御IP欺骗"), QStringLiteral("防御IP欺骗")},
        {kOther, QStringLiteral("防御MAC漂移"), QStringLiteral("防御MAC漂移")},
        {kOther, QStringLiteral("防御MAC欺骗"), QStringLiteral("防御MAC欺骗")},
        {kOther, QStringLiteral("防御DOS攻击"), QStringLiteral("防御DOS攻击")},
        {kOther, QStringLiteral("防御ICMP攻击"), QStringLiteral("防御ICMP攻击")},
        {kOther, QStringLiteral("防御环路"), QStringLiteral("防御环路功能")},
        {kOther, QStringLiteral("防御IPV6欺骗"), QStringLiteral("防御IPV6欺骗")},
        {kOther, QStringLiteral("定时保存"), QStringLiteral("定时保存")},
        {kOther, QStringLiteral("间隔保存"), QStringLiteral("间隔保存")},
        {kOlt, QStringLiteral("开启IPTV"), QStringLiteral("开启IPTV")},
        {kOlt, QStringLiteral("自动移机"), QStringLiteral("自动移机")},
    };
    return switches;
}

StartupSequence::StartupSequence(base::Settings &settings, const base::OperationLog &log,
                                 base::IQuestions &questions, base::IPlatform &platform,
                                 connection::IConnector &connector, IStartupWindow &window)
    : m_settings(settings), m_log(log), m_questions(questions), m_platform(platform),
      m_connector(connector), m_window(window)
{
    // The skin library of the original look is not carried: no step for it.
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

StartupSequence::Outcome StartupSequence::firstRunStop()
{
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
        m_questions.ask(QStringLiteral("尝试连接OLT地址：") + address
                            + QStringLiteral(" 失败，请检查后手动重连OLT！"),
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
        m_window.setFieldText(field.target, m_settings.read(field.section, field.key, field.defaultValue));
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
            m_window.tickSwitch(entry.caption);
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::gridHeaders()
{
    m_window.setGridHeaders();
    return Outcome::Continue;
}

} // namespace olt::app

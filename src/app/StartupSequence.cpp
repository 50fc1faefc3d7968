/*
 * Runs the main window's start-up as a fixed list of named steps, each returning whether the
 * program goes on. The constructor fills m_steps with lambdas that call the private step methods,
 * and run() walks them under one settings snapshot, stopping at the first EndProgram. Two static
 * tables drive the bulk steps: startupFields pairs setting keys with the PageDefaults members the
 * fields step fills, and startupSwitches pairs switch keys with the check boxes the switches step
 * ticks. Steps reach the outside only through the settings, log, questions, platform, connector
 * and window handed to the constructor.
 */
#include "app/StartupSequence.h"

#include "app/StartupWindow.h"
#include "base/OperationLog.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/Connector.h"
#include "operations/RegistrationPeriod.h"
#include "replies/ReplyTargets.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace olt::app {

// Built once, on the first call, as a function-local static and returned by reference. Each target
// is a captureless lambda, converted to a plain function pointer, that returns the PageDefaults
// string to fill.
const QList<StartupField> &startupFields()
{
    namespace keys = base::keys;
    using D = PageDefaults;
    // The service outer and inner VLAN keys appear twice, so one stored value fills both the
    // registration group and the provision group.
    static const QList<StartupField> fields = {
        {keys::kOntFrame, [](D &d) -> QString & { return d.ontPort.frame; }},
        {keys::kOntSlot, [](D &d) -> QString & { return d.ontPort.slot; }},
        {keys::kOntPort, [](D &d) -> QString & { return d.ontPort.port; }},
        {keys::kServiceBoard, [](D &d) -> QString & { return d.board; }},
        {keys::kRegistrationPeriod, [](D &d) -> QString & { return d.registration.period; }},
        {keys::kServiceOuterVlan, [](D &d) -> QString & { return d.registration.outerVlan; }},
        {keys::kServiceInnerVlan, [](D &d) -> QString & { return d.registration.serviceVlan; }},
        {keys::kBatchStart, [](D &d) -> QString & { return d.registration.batchStart; }},
        {keys::kBatchPattern, [](D &d) -> QString & { return d.registration.batchPattern; }},
        {keys::kMethIndex, [](D &d) -> QString & { return d.settings.methIndex; }},
        {keys::kMethIp, [](D &d) -> QString & { return d.settings.methIp; }},
        {keys::kMethMask, [](D &d) -> QString & { return d.settings.methMask; }},
        {keys::kManagementVlan, [](D &d) -> QString & { return d.settings.managementVlan; }},
        {keys::kManagementIp, [](D &d) -> QString & { return d.settings.managementIp; }},
        {keys::kManagementMask, [](D &d) -> QString & { return d.settings.managementMask; }},
        {keys::kRouteIp, [](D &d) -> QString & { return d.settings.routeIp; }},
        {keys::kRouteMask, [](D &d) -> QString & { return d.settings.routeMask; }},
        {keys::kRouteGateway, [](D &d) -> QString & { return d.settings.routeGateway; }},
        {keys::kVlanCreate, [](D &d) -> QString & { return d.settings.vlan; }},
        {keys::kVlanUplinkBoard, [](D &d) -> QString & { return d.settings.uplinkBoard; }},
        {keys::kVlanUplinkPort, [](D &d) -> QString & { return d.settings.uplinkPort; }},
        {keys::kNativeBoard, [](D &d) -> QString & { return d.settings.nativeBoard; }},
        {keys::kNativePort, [](D &d) -> QString & { return d.settings.nativePort; }},
        {keys::kNativeVlan, [](D &d) -> QString & { return d.settings.nativeVlan; }},
        {keys::kServiceOuterVlan, [](D &d) -> QString & { return d.provision.outerVlan; }},
        {keys::kServiceInnerVlan, [](D &d) -> QString & { return d.provision.innerVlan; }},
        {keys::kIptvOuterVlan, [](D &d) -> QString & { return d.provision.iptvOuterVlan; }},
        {keys::kIptvInnerVlan, [](D &d) -> QString & { return d.provision.iptvInnerVlan; }},
        {keys::kMulticastVlan, [](D &d) -> QString & { return d.provision.multicastVlan; }},
        {keys::kGemport, [](D &d) -> QString & { return d.provision.gemport; }},
    };
    return fields;
}

// Same shape as the field table; its order is the order in which tickSwitch is called.
const QList<StartupSwitch> &startupSwitches()
{
    namespace keys = base::keys;
    static const QList<StartupSwitch> switches = {
        {keys::kIpOptimiseSwitch, SwitchId::IpOptimise},
        {keys::kIpSpoofingSwitch, SwitchId::IpSpoofing},
        {keys::kMacFlappingSwitch, SwitchId::MacFlapping},
        {keys::kMacSpoofingSwitch, SwitchId::MacSpoofing},
        {keys::kDosSwitch, SwitchId::Dos},
        {keys::kIcmpSwitch, SwitchId::Icmp},
        {keys::kLoopSwitch, SwitchId::Loop},
        {keys::kIpv6SpoofingSwitch, SwitchId::Ipv6Spoofing},
        {keys::kTimedSaveSwitch, SwitchId::TimedSave},
        {keys::kIntervalSaveSwitch, SwitchId::IntervalSave},
        {keys::kIptvSwitch, SwitchId::Iptv},
        {keys::kRelocationSwitch, SwitchId::Relocation},
    };
    return switches;
}

// The list order is the run order: another running copy is caught before the log line is written,
// and the first-run stop comes before reachability, so an unconfigured program never pings. Each
// lambda captures this, so a copied StartupSequence would still call into the object that built
// it.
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

// Collects the names in the same order run() executes them.
QStringList StartupSequence::stepNames() const
{
    QStringList names;
    for (const Step &step : m_steps)
        names << step.name;
    return names;
}

// The snapshot is held until return, including an early EndProgram, so every step reads the same
// state. Continue comes back only after all twelve steps have continued.
StartupSequence::Outcome StartupSequence::run()
{
    // Dozens of keys are read here: the file is read once for all of them.
    const base::Settings::Snapshot snapshot(m_settings);
    for (const Step &step : m_steps) {
        // An EndProgram skips every later step; for example, a second copy stops at
        // single-instance and leaves no start-up line in the log.
        if (step.run() == Outcome::EndProgram)
            return Outcome::EndProgram;
    }
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::singleInstance()
{
    return m_window.claimSingleInstance() ? Outcome::Continue : Outcome::EndProgram;
}

// Cannot fail, so it always lets the sequence go on.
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

// Joins the fixed lead text, the settings file path with native separators, a CRLF and the problem
// text, so the reason sits on a line of its own.
QString damagedSettingsText(const base::Settings &settings, const QString &problem)
{
    return QStringLiteral("配置文件已损坏或无法读取：") +
           QDir::toNativeSeparators(settings.filePath()) + QStringLiteral("\r\n") + problem;
}

// Clears leftover interrupted saves, reports a damaged file without stopping, then treats an empty
// OLT password as a first run. In that case it shows the setup note, opens the settings window
// modally and ends the program, so the next start reads what was saved.
StartupSequence::Outcome StartupSequence::firstRunStop()
{
    // Only the first copy gets here, so no save of another copy is cut short.
    m_settings.removeInterruptedSaves();
    // An error dialog here does not end start-up. A damaged file that gives no password shows both
    // the error and the first-run note.
    if (const QString problem = m_settings.problem(); !problem.isEmpty())
        m_questions.error(damagedSettingsText(m_settings, problem));
    // Any non-empty password counts as configured; its value is not checked here.
    if (!m_settings.read(base::keys::kOltPassword).isEmpty())
        return Outcome::Continue;
    m_questions.ask(QStringLiteral("首次使用请先在程序控制面板窗口设置正确的配置信息\r\n"
                                   "然后点击测试并保存，保存完毕关闭并重新打开本软件！"),
                    {}, base::Buttons::Ok, base::Icon::None);
    m_window.runSettingsWindow();
    return Outcome::EndProgram;
}

// Connects only when an address is set and a ping answers within kPingTimeoutMs (1000 ms). An
// empty address skips the ping and shows the failure note with a blank address. Either way
// start-up continues, and the window opens unconnected.
StartupSequence::Outcome StartupSequence::reachability()
{
    const QString address = m_settings.read(base::keys::kOltAddress);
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

// The separator is always added, so an empty identification leaves the caption ending in " - ".
StartupSequence::Outcome StartupSequence::caption()
{
    m_window.appendCaption(QStringLiteral(" - ") + m_settings.read(base::keys::kOltIdentification));
    return Outcome::Continue;
}

// The period is read and converted only while the switch is on. The interval reaches the window
// unchanged even when it is zero or below, next to the warning; with the switch off the window
// gets (false, 0).
StartupSequence::Outcome StartupSequence::autoRegistration()
{
    if (m_settings.isOn(base::keys::kAutoRegistrationSwitch)) {
        const QString period = m_settings.read(base::keys::kRegistrationPeriod);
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

// Starts from a default-constructed PageDefaults and overwrites each listed member with its
// setting's text; members missing from the table keep their defaults.
StartupSequence::Outcome StartupSequence::fields()
{
    PageDefaults defaults;
    for (const StartupField &field : startupFields())
        field.target(defaults) = m_settings.read(field.key);
    m_window.setPageDefaults(defaults);
    return Outcome::Continue;
}

StartupSequence::Outcome StartupSequence::registrationGroup()
{
    m_window.placeRegistrationGroup();
    return Outcome::Continue;
}

// Only ticks: a switch that is off in the settings is left as the window already has it and is
// never unticked here.
StartupSequence::Outcome StartupSequence::switches()
{
    for (const StartupSwitch &entry : startupSwitches()) {
        if (m_settings.isOn(entry.key))
            m_window.tickSwitch(entry.target);
    }
    return Outcome::Continue;
}

// The last step; once it returns, run() reports Continue.
StartupSequence::Outcome StartupSequence::gridHeaders()
{
    m_window.setGridHeaders();
    return Outcome::Continue;
}

} // namespace olt::app

/*
 * Runs the periodic auto-find query on a shared timer and keeps the registration switches and
 * period in the settings in step with the window. switchOn, switchOff and periodChanged start or
 * stop the timer through setInterval. Each timeout reaches onTick, which runs a cycle at once or,
 * while events are held, queues a single delivery. A cycle emits cycleStarting before the query.
 */
#include "provisioning/AutoRegistration.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "maintenance/FixedQueries.h"
#include "operations/RegistrationPeriod.h"
#include "provisioning/IRegistrationWindow.h"

namespace olt::provisioning {

AutoRegistration::AutoRegistration(base::OpContext ctx, connection::IConnector &connector,
                                   IRegistrationWindow &window, QTimer &timer, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_connector(connector)
    , m_window(window)
    , m_timer(timer)
{
    connect(&m_timer, &QTimer::timeout, this, &AutoRegistration::onTick);
}

int AutoRegistration::intervalFor(const QString &periodText)
{
    return operations::registrationIntervalMs(periodText);
}

void AutoRegistration::onTick()
{
    base::EventHold &hold = m_ctx.hold.eventHold();
    if (!hold.holding()) {
        runCycle();
        return;
    }
    // A tick that arrives while one is already queued is dropped, so a long hold ends in one cycle
    // rather than a burst.
    if (m_tickWaiting)
        return;
    m_tickWaiting = true;
    hold.deliver(this, [this] {
        m_tickWaiting = false;
        // Switched off while it waited: the tick is void.
        if (m_timer.isActive())
            runCycle();
    });
}

void AutoRegistration::applyPeriod(const QString &periodText)
{
    const int ms = intervalFor(periodText);
    setInterval(ms);
    // A zero interval has already stopped the timer; the note tells the operator why a ticked
    // switch does nothing.
    if (ms <= 0)
        m_window.consoleNote(operations::unusablePeriodNote(periodText));
}

void AutoRegistration::setInterval(int ms)
{
    if (ms <= 0) {
        m_timer.stop();
        return;
    }
    // QTimer::start restarts the count from now, so a new period takes effect from the moment of
    // the change.
    m_timer.start(ms);
}

bool AutoRegistration::switchOn(const QString &periodText)
{
    const bool yes = m_ctx.questions.yesNo(
        QStringLiteral("程序将周期性执行ONT注册命令，如需其他操作请务必关闭自动注册！\r\n"
                       "自动注册功能跟随软件启动运行，是否继续？"),
        {}, base::Icon::None);
    // A refusal unticks the box, so the window does not show the switch on while the timer is
    // idle.
    if (!yes) {
        m_window.setAutoRegistrationTicked(false);
        return false;
    }
    // The switch is stored before the period is applied, and it stays stored even when the period
    // turns out unusable.
    base::saveSwitch(m_ctx.settings, m_ctx.questions, base::keys::kAutoRegistrationSwitch, true);
    applyPeriod(periodText);
    return true;
}

void AutoRegistration::switchOff()
{
    setInterval(0);
    const bool saved = base::saveSwitch(m_ctx.settings, m_ctx.questions,
                                        base::keys::kAutoRegistrationSwitch, false);
    // Not stored means it would follow the next start: no claim that it won't.
    if (saved)
        m_ctx.questions.information(QStringLiteral("自动注册已关闭，功能跟随运行已关闭！"));
    // IPTV and relocation are turned off along with the main switch.
    m_window.setIptvTicked(false);
    m_window.setRelocationTicked(false);
    // Both switches go through the reporting save only when the main switch was saved.
    if (saved) {
        base::saveSettings(m_ctx.settings, m_ctx.questions,
                           {{base::keys::kIptvSwitch, QStringLiteral("假")},
                            {base::keys::kRelocationSwitch, QStringLiteral("假")}});
    } else {
        // The failure was told once already.
        m_ctx.settings.writeSwitch(base::keys::kIptvSwitch, false);
        m_ctx.settings.writeSwitch(base::keys::kRelocationSwitch, false);
    }
}

void AutoRegistration::periodChanged(const QString &periodText)
{
    base::saveSetting(m_ctx.settings, m_ctx.questions, base::keys::kRegistrationPeriod, periodText);
    // The period is stored even with the switch off, but the timer changes only while the switch
    // is ticked.
    if (m_window.autoRegistrationTicked())
        applyPeriod(periodText);
}

void AutoRegistration::iptvChanged(bool on)
{
    base::saveSwitch(m_ctx.settings, m_ctx.questions, base::keys::kIptvSwitch, on);
}

void AutoRegistration::relocationChanged(bool on)
{
    base::saveSwitch(m_ctx.settings, m_ctx.questions, base::keys::kRelocationSwitch, on);
}

void AutoRegistration::runCycle()
{
    Q_EMIT cycleStarting();
    maintenance::queryAutoFoundRetrying(m_ctx, m_connector);
}

} // namespace olt::provisioning

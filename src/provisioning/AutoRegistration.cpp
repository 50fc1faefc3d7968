#include "provisioning/AutoRegistration.h"

#include "base/SettingsSave.h"
#include "maintenance/FixedQueries.h"
#include "provisioning/IRegistrationWindow.h"

#include <cmath>
#include <limits>

namespace olt::provisioning {

namespace {

const QString kOlt = QStringLiteral("OLT");

} // namespace

AutoRegistration::AutoRegistration(base::OpContext ctx, connection::IConnector &connector,
                                   IRegistrationWindow &window, QTimer &timer, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_connector(connector)
    , m_window(window)
    , m_timer(timer)
{
    connect(&m_timer, &QTimer::timeout, this, &AutoRegistration::runCycle);
}

int AutoRegistration::intervalFor(const QString &periodText)
{
    bool ok = false;
    const double minutes = periodText.trimmed().toDouble(&ok);
    if (!ok || !(minutes > 0))
        return 0;
    const double ms = std::round(minutes * 60000.0);
    // A period beyond what a timer can hold runs at the longest one it can.
    return ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(ms);
}

void AutoRegistration::setInterval(int ms)
{
    if (ms <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(ms);
}

bool AutoRegistration::switchOn(const QString &periodText)
{
    const bool yes = m_ctx.questions.yesNo(
        QStringLiteral("程序将周期性执行ONT注册命令，如需其他操作请务必关闭自动注册！\r\n"
                       "自动注册功能跟随软件启动运行，是否继续？"),
        {}, base::Icon::None);
    if (!yes) {
        m_window.setAutoRegistrationTicked(false);
        return false;
    }
    setInterval(intervalFor(periodText));
    base::saveSwitch(m_ctx.settings, m_ctx.questions, kOlt, QStringLiteral("自动注册"), true);
    return true;
}

void AutoRegistration::switchOff()
{
    setInterval(0);
    const bool saved =
        base::saveSwitch(m_ctx.settings, m_ctx.questions, kOlt, QStringLiteral("自动注册"), false);
    // Not stored means it would follow the next start: no claim that it won't.
    if (saved)
        m_ctx.questions.information(QStringLiteral("自动注册已关闭，功能跟随运行已关闭！"));
    m_window.setIptvTicked(false);
    m_window.setRelocationTicked(false);
    if (saved) {
        base::saveSettings(m_ctx.settings, m_ctx.questions,
                           {{kOlt, QStringLiteral("开启IPTV"), QStringLiteral("假")},
                            {kOlt, QStringLiteral("自动移机"), QStringLiteral("假")}});
    } else {
        // The failure was told once already.
        m_ctx.settings.writeSwitch(kOlt, QStringLiteral("开启IPTV"), false);
        m_ctx.settings.writeSwitch(kOlt, QStringLiteral("自动移机"), false);
    }
}

void AutoRegistration::periodChanged(const QString &periodText)
{
    base::saveSetting(m_ctx.settings, m_ctx.questions, QStringLiteral("基本"),
                      QStringLiteral("周期"), periodText);
    if (m_window.autoRegistrationTicked())
        setInterval(intervalFor(periodText));
}

void AutoRegistration::iptvChanged(bool on)
{
    base::saveSwitch(m_ctx.settings, m_ctx.questions, kOlt, QStringLiteral("开启IPTV"), on);
}

void AutoRegistration::relocationChanged(bool on)
{
    base::saveSwitch(m_ctx.settings, m_ctx.questions, kOlt, QStringLiteral("自动移机"), on);
}

void AutoRegistration::runCycle()
{
    maintenance::queryAutoFoundRetrying(m_ctx, m_connector);
}

} // namespace olt::provisioning

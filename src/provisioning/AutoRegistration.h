#pragma once

#include "base/OpContext.h"

#include <QObject>
#include <QTimer>

namespace olt::connection {
class IConnector;
}

namespace olt::provisioning {

class IRegistrationWindow;

// The automatic-registration switch, its period and its timer. Each tick is
// one cycle: the auto-find query; the registration itself happens when the
// reply comes back (RegistrationFollowUps::autoFound). A tick that comes
// while a modal box is showing waits for it to close, and the ticks missed
// meanwhile count as that one.
class AutoRegistration : public QObject
{
    Q_OBJECT
public:
    // Drives a timer owned elsewhere (the window's, which start-up and the
    // automatic-registration window also set).
    AutoRegistration(base::OpContext ctx, connection::IConnector &connector,
                     IRegistrationWindow &window, QTimer &timer, QObject *parent = nullptr);

    // The operator ticked the switch. Returns false when the question was
    // declined; the box is then unticked through the window.
    bool switchOn(const QString &periodText);
    // The operator unticked the switch (or closed the automatic-registration window).
    void switchOff();
    // The period field changed.
    void periodChanged(const QString &periodText);
    // The IPTV and automatic-relocation boxes store their state at once.
    void iptvChanged(bool on);
    void relocationChanged(bool on);

    // One cycle: the auto-find query, with one reconnect and resend when the
    // write fails. Also run by "自动测试".
    void runCycle();

    // Minutes × 60000; 0 (stopped) for 0, negative or non-numeric text.
    static int intervalFor(const QString &periodText);
    // A tick is waiting for a modal box to close.
    bool tickWaiting() const { return m_tickWaiting; }

    bool running() const { return m_timer.isActive(); }
    int interval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

Q_SIGNALS:
    // A cycle is about to send its query.
    void cycleStarting();

private:
    void setInterval(int ms);
    // Stops the timer, with a console note, when the period cannot be used.
    void applyPeriod(const QString &periodText);
    void onTick();

    base::OpContext m_ctx;
    connection::IConnector &m_connector;
    IRegistrationWindow &m_window;
    QTimer &m_timer;
    bool m_tickWaiting = false;
};

} // namespace olt::provisioning

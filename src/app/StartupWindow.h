#pragma once

#include "app/PageDefaults.h"

#include <QString>

namespace olt::app {

// The check boxes the start-up sequence ticks from config.ini.
enum class SwitchId {
    IpOptimise,
    IpSpoofing,
    MacFlapping,
    MacSpoofing,
    Dos,
    Icmp,
    Loop,
    Ipv6Spoofing,
    TimedSave,
    IntervalSave,
    Iptv,
    Relocation,
};

// What the start-up sequence asks of the main window; a recorder in tests.
class IStartupWindow
{
public:
    virtual ~IStartupWindow() = default;
    // False when another copy runs (it has been brought to the front).
    virtual bool claimSingleInstance() = 0;
    virtual void layoutChassis() = 0;
    // Opens the settings window modally and returns when it is closed.
    virtual void runSettingsWindow() = 0;
    virtual void showTrayIcon() = 0;
    virtual void appendCaption(const QString &suffix) = 0;
    // tick: tick the automatic-registration switch; intervalMs 0 stops the timer.
    virtual void setAutoRegistration(bool tick, int intervalMs) = 0;
    // Each page takes its own group.
    virtual void setPageDefaults(const PageDefaults &defaults) = 0;
    virtual void placeRegistrationGroup() = 0;
    virtual void tickSwitch(SwitchId which) = 0;
    virtual void setGridHeaders() = 0;
};

} // namespace olt::app

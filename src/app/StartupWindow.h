#pragma once

#include <QString>

namespace olt::app {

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
    // field is one of the target names of startupFields().
    virtual void setFieldText(const QString &field, const QString &text) = 0;
    virtual void placeRegistrationGroup() = 0;
    // caption is the check box caption of startupSwitches().
    virtual void tickSwitch(const QString &caption) = 0;
    virtual void setGridHeaders() = 0;
};

} // namespace olt::app

#pragma once

#include "provisioning/RegistrationFields.h"

#include <QString>

namespace olt::provisioning {

// What the registration operations and their follow-ups need from the main
// window. The main window implements it; nothing here knows about widgets.
class IRegistrationWindow
{
public:
    virtual ~IRegistrationWindow() = default;

    // The current texts of the registration group's fields ("ONT 注册").
    virtual RegistrationFields registrationFields() const = 0;
    // Register ONT / ONU copy the selected auto-found row's frame, slot and
    // port into the registration F/S/P fields.
    virtual void setRegistrationFsp(const base::PortAddress &address) = 0;

    // The automatic-registration check box.
    virtual bool autoRegistrationTicked() const = 0;
    // Set by the flows (declined question, switch turned off). Setting a box
    // here must not run its change handler again; the flow stores the setting.
    virtual void setAutoRegistrationTicked(bool ticked) = 0;
    virtual void setIptvTicked(bool ticked) = 0;
    virtual void setRelocationTicked(bool ticked) = 0;

    // One line for the console pane (no line break given): why an unattended
    // step did nothing.
    virtual void consoleNote(const QString &text) = 0;
    // A registration's follow-up left its work undone: beyond the console,
    // a window says so with the registration's verdict.
    virtual void followUpNotice(const QString &text) { consoleNote(text); }
};

} // namespace olt::provisioning

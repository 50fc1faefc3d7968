#pragma once

#include "provisioning/IRegistrationWindow.h"

namespace olt::ui {

class MainWindow;

// The registration flows' view of the main window: its widgets, reached by
// object name, so the window itself needs no registration code.
class RegistrationWindowAdapter : public provisioning::IRegistrationWindow
{
public:
    explicit RegistrationWindowAdapter(MainWindow &window);

    provisioning::RegistrationFields registrationFields() const override;
    void setRegistrationFsp(const QString &frame, const QString &slot, const QString &port) override;
    bool autoRegistrationTicked() const override;
    void setAutoRegistrationTicked(bool ticked) override;
    void setIptvTicked(bool ticked) override;
    void setRelocationTicked(bool ticked) override;
    void consoleNote(const QString &text) override;

private:
    void setTicked(const QString &objectName, bool ticked);

    MainWindow &m_window;
};

} // namespace olt::ui

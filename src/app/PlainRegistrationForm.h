#pragma once

#include "provisioning/IRegistrationWindow.h"

#include <functional>

namespace olt::app {

// The registration form of a session that runs without a window: the fields
// and switches are plain values the caller sets, and notes go to `note`.
class PlainRegistrationForm : public provisioning::IRegistrationWindow
{
public:
    explicit PlainRegistrationForm(std::function<void(const QString &)> note)
        : m_note(std::move(note))
    {
    }

    provisioning::RegistrationFields fields;
    bool autoTicked = false;
    bool iptvTicked = false;
    bool relocationTicked = false;

    provisioning::RegistrationFields registrationFields() const override { return fields; }
    void setRegistrationFsp(const base::PortAddress &address) override { fields.address = address; }
    bool autoRegistrationTicked() const override { return autoTicked; }
    void setAutoRegistrationTicked(bool ticked) override { autoTicked = ticked; }
    void setIptvTicked(bool ticked) override { iptvTicked = ticked; }
    void setRelocationTicked(bool ticked) override { relocationTicked = ticked; }
    void consoleNote(const QString &text) override { m_note(text); }

private:
    std::function<void(const QString &)> m_note;
};

} // namespace olt::app

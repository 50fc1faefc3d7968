#pragma once

#include "connection/Connector.h"
#include "provisioning/IRegistrationWindow.h"
#include "replies/ReplyTargets.h"

#include <QStringList>

namespace olt::test {

// Stands in for the main window's registration group and switches.
class FakeRegistrationWindow : public provisioning::IRegistrationWindow
{
public:
    provisioning::RegistrationFields fields;
    bool autoTicked = false;
    bool iptvTicked = true;
    bool relocationTicked = true;
    QStringList notes;

    provisioning::RegistrationFields registrationFields() const override { return fields; }
    void setRegistrationFsp(const QString &frame, const QString &slot, const QString &port) override
    {
        fields.frame = frame;
        fields.slot = slot;
        fields.port = port;
    }
    bool autoRegistrationTicked() const override { return autoTicked; }
    void setAutoRegistrationTicked(bool ticked) override { autoTicked = ticked; }
    void setIptvTicked(bool ticked) override { iptvTicked = ticked; }
    void setRelocationTicked(bool ticked) override { relocationTicked = ticked; }
    void consoleNote(const QString &text) override { notes << text; }
};

class FakeConnector : public connection::IConnector
{
public:
    int connects = 0;
    void requestConnect() override { connectToOlt(); }
    bool connectThen(std::function<void()> then) override
    {
        const bool connected = connectToOlt();
        if (connected)
            then();
        return connected;
    }
    bool connectToOlt() override
    {
        ++connects;
        return true;
    }
};

} // namespace olt::test

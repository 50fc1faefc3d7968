/*
 * Test doubles for automatic registration: a form whose every note lands in notes and whose IPTV
 * and relocation switches start ticked, and a connector whose connect attempts all succeed and are
 * counted, with connectThen calling its callback only after that success.
 */
#pragma once

#include "app/PlainRegistrationForm.h"
#include "connection/Connector.h"
#include "replies/ReplyTargets.h"

#include <QStringList>

namespace olt::test {

// Stands in for the main window's registration group and switches.
class FakeRegistrationWindow : public app::PlainRegistrationForm
{
public:
    FakeRegistrationWindow()
        : PlainRegistrationForm([this](const QString &text) { notes << text; })
    {
        // Both switches start ticked so a test can see switchOff untick them.
        iptvTicked = true;
        relocationTicked = true;
    }

    QStringList notes;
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

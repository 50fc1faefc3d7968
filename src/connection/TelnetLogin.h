#pragma once

#include <QByteArray>

namespace olt::base {
class IChannel;
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::connection {

// The OLT's login dialogue over Telnet, on the received bytes: the user-name
// prompt is answered with the stored user name and password and the login
// script, a refusal is shown. Over SSH the shell has logged in already.
class TelnetLogin
{
public:
    TelnetLogin(base::Settings &settings, base::IQuestions &questions, base::IChannel &channel);

    // False when the chunk is the OLT's refusal: it goes no further.
    bool feed(const QByteArray &chunk);
    // A new connection: a prompt is not joined with the old one's bytes.
    void reset() { m_tail.clear(); }

private:
    base::Settings &m_settings;
    base::IQuestions &m_questions;
    base::IChannel &m_channel;
    QByteArray m_tail; // end of the previous chunk, for a prompt cut in two
};

} // namespace olt::connection

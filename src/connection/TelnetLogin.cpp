#include "connection/TelnetLogin.h"

#include "base/Channel.h"
#include "base/PasswordCodec.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/LoginTexts.h"

namespace olt::connection {

TelnetLogin::TelnetLogin(base::Settings &settings, base::IQuestions &questions,
                         base::IChannel &channel)
    : m_settings(settings)
    , m_questions(questions)
    , m_channel(channel)
{
}

bool TelnetLogin::feed(const QByteArray &chunk)
{
    const QByteArray &prompt = login::kUserNamePrompt;
    const qsizetype keep = prompt.size() - 1;
    // Only the seam is joined: a prompt wholly inside the tail was answered
    // with its own chunk.
    bool prompted = chunk.contains(prompt);
    if (!prompted && !m_tail.isEmpty())
        prompted = (m_tail + chunk.first(qMin(chunk.size(), keep))).contains(prompt);
    if (chunk.size() >= keep) {
        m_tail = chunk.last(keep);
    } else {
        m_tail += chunk;
        m_tail = m_tail.right(keep);
    }
    if (prompted) {
        const QString user = m_settings.read(base::keys::kOltUser);
        const QString password = base::password::decode(m_settings.read(base::keys::kOltPassword));
        // Refused, the link is down; the link itself tells the operator.
        static_cast<void>(
            m_channel.send(user + QStringLiteral("\r\n") + password + login::kLoginScript));
        m_tail.clear();
        return true;
    }
    if (chunk == login::kLoginFailure) {
        m_questions.error(login::kRejectedText);
        return false;
    }
    return true;
}

} // namespace olt::connection

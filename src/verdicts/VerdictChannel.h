#pragma once

#include "base/Channel.h"

#include <QString>

#include <functional>

namespace olt::base {
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::verdicts {

class OperationRecorder;

// Hands every script on to another channel; a write script opens a record
// first. With a preview (the operator's own operations), the switch in the
// settings may ask before a write goes: cancelled, nothing is sent.
//
// A script that does not go, a cancelled preview among them, is a send that
// returns false: the operation stops there, with nothing logged, told or
// stored as done. A script with a character that GBK cannot carry is refused
// before any preview, since the OLT would get "?" in its place.
class VerdictChannel : public base::IChannel
{
public:
    struct Preview
    {
        base::Settings &settings;
        base::IQuestions &questions;
    };

    // Unattended: the console's own follow-ups and automatic registration.
    VerdictChannel(base::IChannel &inner, OperationRecorder &recorder);
    // The operator's operations.
    VerdictChannel(base::IChannel &inner, OperationRecorder &recorder, Preview preview);

    [[nodiscard]] bool send(const QString &script) override;
    bool approve(const QString &script) override;

    // Runs when a script found the link down.
    void setNotConnectedHandler(std::function<void()> handler)
    {
        m_notConnected = std::move(handler);
    }
    // The error shown for a script holding `character`, which GBK cannot carry.
    static QString unsendableText(const QString &character);

private:
    // The preview, when the switch asks for it; false when cancelled.
    bool previewAccepted(const QString &script);
    // A script GBK cannot carry is refused before it is shown or sent.
    bool refuseUnsendable(const QString &script);

    base::IChannel &m_inner;
    OperationRecorder &m_recorder;
    base::Settings *m_settings = nullptr;
    base::IQuestions *m_questions = nullptr;
    QString m_approved; // previewed by approve(), for the send that follows
    std::function<void()> m_notConnected;
};

} // namespace olt::verdicts

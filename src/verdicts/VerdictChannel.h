#pragma once

#include "base/Channel.h"

namespace olt::base {
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::verdicts {

class OperationRecorder;

// Hands every script on to another channel; a write script opens a record
// first. With a preview (the operator's own operations), the switch in the
// settings may ask before a write goes: cancelled, nothing is sent.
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

    bool send(const QString &script) override;
    bool approve(const QString &script) override;

private:
    // The preview, when the switch asks for it; false when cancelled.
    bool previewAccepted(const QString &script);

    base::IChannel &m_inner;
    OperationRecorder &m_recorder;
    base::Settings *m_settings = nullptr;
    base::IQuestions *m_questions = nullptr;
    QString m_approved; // previewed by approve(), for the send that follows
};

} // namespace olt::verdicts

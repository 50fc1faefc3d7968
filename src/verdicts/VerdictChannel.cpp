#include "verdicts/VerdictChannel.h"

#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/ScriptShape.h"

#include <QTimer>

namespace olt::verdicts {

VerdictChannel::VerdictChannel(base::IChannel &inner, OperationRecorder &recorder)
    : m_inner(inner)
    , m_recorder(recorder)
{
}

VerdictChannel::VerdictChannel(base::IChannel &inner, OperationRecorder &recorder, Preview preview)
    : m_inner(inner)
    , m_recorder(recorder)
    , m_settings(&preview.settings)
    , m_questions(&preview.questions)
{
}

bool VerdictChannel::approve(const QString &script)
{
    m_approved.clear();
    if (!m_questions || !ScriptShape::of(script).writes)
        return true;
    if (!previewAccepted(script))
        return false;
    m_approved = script;
    return true;
}

bool VerdictChannel::previewAccepted(const QString &script)
{
    m_questions->setSendCancelled(false); // a new write is a new operation
    // A script the operator has just read in a question is not shown twice.
    const bool shown = m_questions->takeShown(script);
    if (shown || !m_settings->isOn(base::keys::kPreviewSwitch) ||
        m_questions->previewScript(script))
        return true;
    m_recorder.cancelled();
    // The rest of this turn is the cancelled operation's: its log line,
    // closing message and stored values are void.
    m_questions->setSendCancelled(true);
    QTimer::singleShot(0, &m_recorder,
                       [questions = m_questions] { questions->setSendCancelled(false); });
    return false;
}

bool VerdictChannel::send(const QString &script)
{
    const ScriptShape shape = ScriptShape::of(script);
    if (!shape.writes)
        return m_inner.send(script);
    if (m_questions) {
        const bool approved = !m_approved.isEmpty() && m_approved == script;
        m_approved.clear();
        if (!approved && !previewAccepted(script))
            return false;
    }
    const int id = m_recorder.open(script, shape, m_questions == nullptr);
    const bool accepted = m_inner.send(script);
    if (!accepted)
        m_recorder.notSent(id);
    return accepted;
}

} // namespace olt::verdicts

/*
 * Stands between callers and an inner channel. It refuses any script containing a character GBK
 * cannot encode. For write scripts it may show a preview, depending on the settings switch, and
 * then opens a record. When the inner send fails, it marks the record and calls the not-connected
 * handler. approve() lets a caller run the preview early; the send of the same script that follows
 * uses that approval once instead of asking again.
 */
#include "verdicts/VerdictChannel.h"

#include "base/Gbk.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/ScriptShape.h"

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

QString VerdictChannel::unsendableText(const QString &character)
{
    // The code point is printed in uppercase hex, padded on the left to at least four digits.
    // Example: "é" gives "E9", shown as "U+00E9".
    return QStringLiteral("命令中的字符“%1”（U+%2）无法用GBK编码，发送到OLT会变成“?”。"
                          "命令未发送，请修改后重试！")
        .arg(character)
        .arg(QString::number(character.toUcs4().value(0), 16).toUpper(), 4, u'0');
}

bool VerdictChannel::refuseUnsendable(const QString &script)
{
    const QString unsendable = base::firstNonGbkCharacter(script);
    if (unsendable.isEmpty())
        return false;
    // An unattended channel has no questions, so it shows no error, but the recorder still hears
    // of the cancel.
    if (m_questions)
        m_questions->error(unsendableText(unsendable));
    m_recorder.cancelled();
    return true;
}

bool VerdictChannel::approve(const QString &script)
{
    // Any earlier approval is dropped first, so a refused or read-only script leaves no approval
    // behind.
    m_approved.clear();
    if (refuseUnsendable(script))
        return false;
    // Unattended channels and read-only scripts are let through without a preview.
    if (!m_questions || !ScriptShape::of(script).writes)
        return true;
    if (!previewAccepted(script))
        return false;
    m_approved = script;
    return true;
}

bool VerdictChannel::previewAccepted(const QString &script)
{
    // A script the operator has just read in a question is not shown twice.
    const bool shown = m_questions->takeShown(script);
    // The preview is skipped when the script was just shown in a question or the switch is off.
    // Otherwise the operator's answer decides.
    if (shown || !m_settings->isOn(base::keys::kPreviewSwitch) ||
        m_questions->previewScript(script))
        return true;
    m_recorder.cancelled();
    return false;
}

bool VerdictChannel::send(const QString &script)
{
    if (refuseUnsendable(script))
        return false;
    const ScriptShape shape = ScriptShape::of(script);
    int id = 0;
    if (shape.writes) {
        if (m_questions) {
            // An approval counts once, and only for the identical script. Any other write is
            // previewed again.
            const bool approved = !m_approved.isEmpty() && m_approved == script;
            m_approved.clear();
            if (!approved && !previewAccepted(script))
                return false;
        }
        // The flag passed to open() is true exactly when the channel has no questions, that is,
        // when it runs unattended.
        id = m_recorder.open(script, shape, m_questions == nullptr);
    }
    if (m_inner.send(script))
        return true;
    // id stays 0 for a read-only script, so only a write's open record is marked as not sent.
    if (id != 0)
        m_recorder.notSent(id);
    m_recorder.cancelled();
    if (m_notConnected)
        m_notConnected();
    return false;
}

} // namespace olt::verdicts

/*
 * Runs the operator's three manual registrations: from an auto-found row as ONT or ONU, or from
 * the registration form. Each builds an "ont add" script for the PON technology the context
 * reports and records that technology in the shared registration state. It then hands the script
 * to confirmAndSend, which refuses text that cannot be sent, asks the operator, clears any
 * outstanding automatic registration, sends, and queues a pending add for the follow-ups to match
 * against the reply. Only a sent script is logged.
 */
#include "provisioning/RegistrationFlows.h"

#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "provisioning/IRegistrationWindow.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/RegistrationState.h"
#include "provisioning/ReplyText.h"
#include "replies/FspParts.h"
#include "verdicts/VerdictChannel.h"

namespace olt::provisioning {

RegistrationFlows::RegistrationFlows(base::OpContext ctx, RegistrationState &state,
                                     IRegistrationWindow &window)
    : m_ctx(ctx)
    , m_state(state)
    , m_window(window)
{
}

bool RegistrationFlows::registerOnt(const replies::AutoFoundRow &row)
{
    return registerFromRow(row, false);
}

bool RegistrationFlows::registerOnu(const replies::AutoFoundRow &row)
{
    return registerFromRow(row, true);
}

bool RegistrationFlows::registerFromRow(const replies::AutoFoundRow &row, bool onu)
{
    const QString identity = cutIdentity(row.snOrMac());
    const replies::FspParts fsp = replies::FspParts::split(row.fsp);
    // The window's F/S/P fields take the row's port before the operator is asked, so they keep it
    // even when the script is declined or fails to send.
    m_window.setRegistrationFsp(fsp.address);

    const Pon pon = ponFromAnswer(m_ctx.pon.ponTechnology());
    const Profiles profiles = Profiles::read(m_ctx.settings, pon);
    const QString date = base::dateText(m_ctx.clock.now());
    // The ONU script takes only the line profile, while the ONT script takes both profiles; both
    // use today's date as the description.
    const QString script = onu ? registerOnuScript(pon, fsp, identity, profiles.line, date)
                               : registerOntScript(pon, fsp, identity, profiles, date);
    m_state.technology = technologyFlag(pon); // kept even when the operator declines

    if (!confirmAndSend(script, pon, row.fsp, identity))
        return false;
    m_ctx.log.write((onu ? QStringLiteral("   手动注册ONU，注册到")
                         : QStringLiteral("   手动注册ONT，注册到")) +
                    row.fsp + QStringLiteral(" 注册序列号：") + identity);
    return true;
}

bool RegistrationFlows::registerFromForm(const RegistrationForm &form)
{
    // The service VLAN is saved before any check, so a value that is then rejected, such as an
    // empty one or "0", is still stored.
    base::saveSetting(m_ctx.settings, m_ctx.questions, base::keys::kServiceVlan, form.serviceVlan);
    const base::PortAddress &at = form.address;
    if (at.frame.isEmpty() || at.slot.isEmpty() || at.port.isEmpty() || form.identity.isEmpty() ||
        form.description.isEmpty()) {
        m_ctx.questions.information(QStringLiteral("必填项不能为空，请检查后重试！"));
        return false;
    }
    if (form.serviceVlan.isEmpty() || form.serviceVlan == QLatin1String("0")) {
        m_ctx.questions.error(QStringLiteral("业务VLAN输入有误，请重试！"));
        return false;
    }

    const Pon pon = ponFromAnswer(m_ctx.pon.ponTechnology());
    const QString script = registerFromFormScript(
        pon, at, form.identity, Profiles::read(m_ctx.settings, pon), form.description);
    m_state.technology = technologyFlag(pon);

    if (!confirmAndSend(script, pon, at.fsp(), form.identity))
        return false;
    m_ctx.log.write(QStringLiteral("   手动注册ONT，注册到") + at.frame + QStringLiteral("框") +
                    at.slot + QStringLiteral("板") + at.port + QStringLiteral(" 注册序列号：") +
                    form.identity + QStringLiteral(" ONT 业务VLAN：") + form.serviceVlan +
                    QStringLiteral(" ONT备注：") + form.description);
    return true;
}

bool RegistrationFlows::confirmAndSend(const QString &script, Pon pon, const QString &fsp,
                                       const QString &identity)
{
    // The question shows the script as it would go: one the OLT would get
    // otherwise is refused before it is shown.
    const QString unsendable = base::firstNonGbkCharacter(script);
    if (!unsendable.isEmpty()) {
        m_ctx.questions.error(verdicts::VerdictChannel::unsendableText(unsendable));
        return false;
    }
    if (!m_ctx.questions.yesNo(script, QStringLiteral("是否要执行以下脚本")))
        return false;
    // The next "ont add" reply answers this one, not an automatic registration:
    // its refusal must never start a relocation.
    m_state.autoRegistrationOutstanding = false;
    if (!m_ctx.channel.send(script))
        return false;
    // The queued add is marked not automatic and stamped with the send time. A refusal matched to
    // it therefore never counts as answering the automatic registration and starts no relocation.
    m_state.notePendingAdd({technologyFlag(pon), fsp, identity, false, m_ctx.clock.now()});
    return true;
}

} // namespace olt::provisioning

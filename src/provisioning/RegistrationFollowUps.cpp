#include "provisioning/RegistrationFollowUps.h"

#include "base/SettingKeys.h"
#include "provisioning/DeletionScripts.h"
#include "provisioning/FirstAutoFound.h"
#include "provisioning/IRegistrationWindow.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/RegistrationState.h"
#include "provisioning/ReplyText.h"
#include "provisioning/ServicePortScript.h"
#include "provisioning/Shapes.h"
#include "replies/FspParts.h"

#include <optional>

namespace olt::provisioning {

namespace {

bool hasShape(Pon pon, const QString &identity)
{
    return pon == Pon::Gpon ? isSerialNumber(identity) : isMacAddress(identity);
}

// Replies come in the order their scripts went; the first script still
// waiting whose echo names its terminal is the one answered, and those sent
// before it lost their replies. A reply naming none (an "ont add" typed by
// hand) takes nothing.
std::optional<RegistrationState::PendingAdd> takePendingAdd(RegistrationState &state,
                                                            const QString &reply)
{
    for (qsizetype i = 0; i < state.pendingAdds.size(); ++i) {
        const RegistrationState::PendingAdd &p = state.pendingAdds.at(i);
        if (p.identity.isEmpty() || !reply.contains(p.identity))
            continue;
        RegistrationState::PendingAdd taken = p;
        state.pendingAdds.remove(0, i + 1);
        return taken;
    }
    return std::nullopt;
}

} // namespace

RegistrationFollowUps::RegistrationFollowUps(base::OpContext ctx, RegistrationState &state,
                                             IRegistrationWindow &window)
    : m_ctx(ctx)
    , m_state(state)
    , m_window(window)
{
}

void RegistrationFollowUps::note(const QString &text)
{
    m_window.consoleNote(text);
}

void RegistrationFollowUps::autoFound(const QString &reply)
{
    if (!m_window.autoRegistrationTicked() || reply.contains(QStringLiteral("不存在自动发现的ONT")))
        return;

    const replies::AutoFoundRow record = firstAutoFound(reply);
    if (!isFsp(record.fsp)) {
        note(QStringLiteral("自动注册已跳过：框/槽/端口格式不符（%1）").arg(record.fsp));
        return;
    }
    Pon pon;
    QString identity;
    if (!record.serial.isEmpty()) {
        pon = Pon::Gpon;
        identity = record.serial;
    } else if (!record.mac.isEmpty()) {
        pon = Pon::Epon;
        identity = record.mac;
    } else {
        note(QStringLiteral("自动注册已跳过：没有序列号或MAC地址"));
        return;
    }
    if (!hasShape(pon, identity)) {
        note((pon == Pon::Gpon ? QStringLiteral("自动注册已跳过：序列号格式不符（%1）")
                               : QStringLiteral("自动注册已跳过：MAC地址格式不符（%1）"))
                 .arg(identity));
        return;
    }

    m_state.lastAutoFsp = record.fsp;
    m_state.lastAutoIdentity = identity;
    m_state.technology = technologyFlag(pon);
    m_state.autoRegistrationOutstanding = true;
    m_state.autoRegistrationSentAt = m_ctx.clock.now();
    if (!m_ctx.channel.send(registerOntScript(pon, replies::FspParts::split(record.fsp), identity,
                                              Profiles::read(m_ctx.settings, pon),
                                              base::dateText(m_ctx.clock.now()))))
        return;
    m_state.notePendingAdd({technologyFlag(pon), record.fsp, identity, true, m_ctx.clock.now()});
    m_ctx.log.write((pon == Pon::Gpon ? QStringLiteral("   自动注册GPON-ONT，注册到")
                                      : QStringLiteral("   自动注册EPON-ONT，注册到")) +
                    record.fsp + QStringLiteral(" 注册序列号：") + identity +
                    QStringLiteral(" ONT 业务VLAN：") +
                    m_ctx.settings.read(base::keys::kServiceVlan));
}

void RegistrationFollowUps::forgetExpired()
{
    if (!m_state.cycleRunning && !m_state.autoRegistrationOutstanding &&
        m_state.pendingAdds.isEmpty())
        return;
    bool ok = false;
    const int seconds = m_ctx.settings.read(base::keys::kAnswerTimeout).toInt(&ok);
    m_state.forgetExpired(m_ctx.clock.now(), ok && seconds > 0 ? seconds : 30);
}

void RegistrationFollowUps::registrationReply(const QString &reply)
{
    forgetExpired();
    const std::optional<RegistrationState::PendingAdd> pending = takePendingAdd(m_state, reply);
    // The echo of our own "ont add" names the identity we registered; a reply
    // without it answers some other registration.
    const bool answersAutomatic =
        m_state.autoRegistrationOutstanding &&
        (pending ? pending->automatic
                 : !m_state.lastAutoIdentity.isEmpty() && reply.contains(m_state.lastAutoIdentity));
    if (answersAutomatic) {
        m_state.autoRegistrationOutstanding = false;
        if (m_ctx.settings.isOn(base::keys::kRelocationSwitch)) {
            for (const QString &line : replyLines(reply)) {
                if (line.contains(QStringLiteral("序列码已经存在"))) {
                    sendRelocationQuery(Pon::Gpon);
                    break;
                }
                if (line.contains(QStringLiteral("MAC地址已存在"))) {
                    sendRelocationQuery(Pon::Epon);
                    break;
                }
            }
        }
    }

    ServicePortInputs in;
    in.pon = ponFromFlag(pending ? pending->technology : m_state.technology);
    in.automatic = m_window.autoRegistrationTicked();
    in.lastAutoFsp = pending ? pending->fsp : m_state.lastAutoFsp;
    in.fields = m_window.registrationFields();
    if (pending) {
        // The port the script registered on, not what the fields show now.
        in.fields.address = replies::FspParts::split(pending->fsp).address;
    }
    QStringList notes;
    const QString script = buildServicePortScript(reply, in, m_ctx.settings, &notes);
    for (const QString &n : notes) {
        if (n != kNoServiceTemplateNote)
            note(n);
    }
    // Nothing here follows the script: one that did not go is the
    // recorder's "未发送".
    if (!script.isEmpty())
        static_cast<void>(m_ctx.channel.send(script));
    // Said last, so that it stands with the newest record.
    if (notes.contains(kNoServiceTemplateNote))
        m_window.followUpNotice(kNoServiceTemplateNote);
}

void RegistrationFollowUps::sendRelocationQuery(Pon pon)
{
    const QString identity = m_state.lastAutoIdentity;
    if (!hasShape(pon, identity)) {
        note(QStringLiteral("移机查询未发送：%1 不是%2")
                 .arg(identity,
                      pon == Pon::Gpon ? QStringLiteral("序列号") : QStringLiteral("MAC地址")));
        return;
    }
    m_state.relocationQueryIdentity = identity;
    m_state.relocationQueryMark = m_state.operatorCommands;
    // Only a query that went has an answer to wait for.
    if (!m_ctx.channel.send(relocationQueryScript(pon, identity)))
        m_state.relocationQueryIdentity.clear();
}

void RegistrationFollowUps::lookupReply(const QString &reply)
{
    // Without an outstanding relocation query this is the operator's own
    // lookup: it only fills the ONT query pane.
    const QString queried = m_state.relocationQueryIdentity;
    if (queried.isEmpty())
        return;
    const Pon pon = isSerialNumber(queried) ? Pon::Gpon : Pon::Epon;
    QString echo = relocationQueryScript(pon, queried);
    echo.remove(0, 1); // the dispatcher's markers omit the leading "d"
    if (!reply.contains(echo))
        return; // a lookup of another terminal; ours is still to come
    m_state.relocationQueryIdentity.clear();
    if (!m_ctx.settings.isOn(base::keys::kRelocationSwitch))
        return;
    if (m_state.operatorCommands != m_state.relocationQueryMark) {
        note(QStringLiteral("移机已跳过：等待%1的查询结果时已发出其他命令").arg(queried));
        return;
    }

    const RelocationValues values = relocationValues(reply, pon);
    if (!values.complete()) {
        note(QStringLiteral("移机已跳过：查询结果不完整（%1）").arg(queried));
        return;
    }
    const QString answered = cutIdentity(values.identity());
    if (answered.compare(queried, Qt::CaseInsensitive) != 0 || !hasShape(pon, answered)) {
        note(QStringLiteral("移机已跳过：查询结果的标识（%1）与待移机的（%2）不一致")
                 .arg(values.identity(), queried));
        return;
    }
    if (!isFsp(values.fsp()) || !isNumber(values.ont())) {
        note(QStringLiteral("移机已跳过：框/槽/端口或ONT编号格式不符（%1 %2）")
                 .arg(values.fsp(), values.ont()));
        return;
    }

    if (!m_ctx.channel.send(
            deleteOntScript(pon, values.fsp(), values.ont(), readGemport(m_ctx.settings))))
        return;
    m_ctx.log.write((pon == Pon::Gpon ? QStringLiteral("   GPON移机删除成功，已删除 ")
                                      : QStringLiteral("   EPON移机删除成功，已删除 ")) +
                    values.fsp() + QStringLiteral(" ONT号：") + values.ont() +
                    (pon == Pon::Gpon ? QStringLiteral(" SN：") : QStringLiteral(" MAC：")) +
                    values.identity() + QStringLiteral(" 的ONT设备"));
}

void RegistrationFollowUps::connectionChanged()
{
    m_state.forgetOutstanding();
}

bool RegistrationFollowUps::cycleRunning()
{
    forgetExpired();
    return m_state.cycleRunning;
}

void RegistrationFollowUps::eventsReleased()
{
    m_state.restartWaits(m_ctx.clock.now());
}

void RegistrationFollowUps::autoRegistrationCycle()
{
    m_state.cycleRunning = true;
    m_state.cycleStartedAt = m_ctx.clock.now();
    // The answer follows its query within moments; one still missing when the
    // next cycle starts is lost, and that cycle's refusal asks afresh.
    if (m_state.relocationQueryIdentity.isEmpty())
        return;
    note(QStringLiteral("移机查询已放弃：%1 在下一轮自动注册前未收到查询结果")
             .arg(m_state.relocationQueryIdentity));
    m_state.relocationQueryIdentity.clear();
}

void RegistrationFollowUps::servicePortReply(const QString &reply)
{
    if (!m_state.multicastCleanup)
        return;
    // The first listing after the deletion's question consumes the request.
    m_state.multicastCleanup = false;
    if (!m_ctx.settings.isOn(base::keys::kIptvSwitch))
        return;
    QStringList notes;
    const QStringList scripts = multicastCleanupScripts(
        reply, m_ctx.settings.read(base::keys::kIptvOuterVlan.withoutDefault()), &notes);
    for (const QString &n : notes)
        note(n);
    for (const QString &script : scripts) {
        if (!m_ctx.channel.send(script))
            return; // the link is down: the rest would not go either
    }
}

} // namespace olt::provisioning

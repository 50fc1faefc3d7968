/*
 * Builds and sends the command scripts for registering a numbered range of ONTs on one port, for
 * previewing their codes, and for confirming every auto-found ONT of a port. The builder functions
 * only assemble text from their inputs. The functions taking an OpContext ask the operator, send
 * through its channel, and write the log and settings. registerBatch also stores the first code of
 * a sent batch in RegistrationState, so the reply can be matched to it.
 */
#include "provisioning/BatchRegistration.h"

#include "base/OpContext.h"
#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "provisioning/Pon.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/RegistrationState.h"

namespace olt::provisioning {

namespace {

const QString kLoid = QStringLiteral("LOID");
const QString kPassword = QStringLiteral("密码");

// Takes the text by value, so the replacement works on a copy and the caller's string is
// unchanged.
QString replaced(QString text, const QString &what, const QString &by)
{
    return text.replace(what, by);
}

} // namespace

// Surrounding blanks are ignored, so " 12 " gives 12. Empty text, "1a" or an out-of-range number
// give 0.
qint64 batchNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString batchCode(const QString &pattern, const QString &slot, const QString &port, qint64 n,
                  bool zeroPadding, const QString &quantityText)
{
    // Example: pattern "(B)-(P)-(O)", slot "3", port "5", n 7, padding on, quantity "100". The
    // running number "00007" keeps its last 3 characters, "007", giving "3-5-007". Without padding
    // the code is "3-5-7".
    QString running = QString::number(n);
    if (zeroPadding)
        running = (QStringLiteral("0000") + running).right(quantityText.size());
    QString c = replaced(pattern, QStringLiteral("(B)"), slot);
    c = replaced(c, QStringLiteral("(P)"), port);
    return replaced(c, QStringLiteral("(O)"), running);
}

QString batchAuthWords(const QString &authMode)
{
    if (authMode == kLoid)
        return QStringLiteral(" loid-auth ");
    if (authMode == kPassword)
        return QStringLiteral(" password-auth ");
    return {};
}

QString batchScript(const BatchRegistrationInput &in, const BatchScriptParams &p)
{
    const QString words = batchAuthWords(in.authMode);
    const qint64 start = batchNumber(in.start);
    const qint64 count = batchNumber(in.quantity);
    const QString tail = (p.gpon ? QStringLiteral(" always-on omci ont-lineprofile-id ")
                                 : QStringLiteral(" always-on oam ont-lineprofile-id ")) +
                         p.lineProfile + QStringLiteral(" ont-srvprofile-id ") + p.serviceProfile +
                         QStringLiteral(" desc ") + p.date + QStringLiteral("\r\n\r\n");

    // A quantity of 0 or non-numeric text yields just the interface line and "quit". Otherwise
    // there is one "ont add" line per code, numbered from start to start+count−1. Each line ends
    // with the shared tail and its blank line.
    QString s = interfaceWord(p.gpon ? Pon::Gpon : Pon::Epon) + in.address.frameSlot() +
                QStringLiteral("\r\n");
    for (qint64 i = 1; i <= count; ++i) {
        s += QStringLiteral("ont add ") + in.address.port + words +
             batchCode(in.pattern, in.address.slot, in.address.port, start + i - 1, in.zeroPadding,
                       in.quantity) +
             tail;
    }
    s += QStringLiteral("quit\r\n");
    return s;
}

QString batchPreviewText(const BatchRegistrationInput &in)
{
    const qint64 start = batchNumber(in.start);
    QString t;
    // Always five codes from the start number, even when the quantity is smaller or 0.
    for (int i = 1; i <= 5; ++i) {
        t += QStringLiteral("注册码：") +
             batchCode(in.pattern, in.address.slot, in.address.port, start + i - 1, in.zeroPadding,
                       in.quantity) +
             QStringLiteral("\r\n");
    }
    return t;
}

// One "ont confirm <port> all" line under the port's interface, using sn-auth/omci for GPON and
// mac-auth/oam for EPON, then "quit".
QString confirmAllOntsScript(const ConfirmAllInput &in, bool gpon)
{
    return interfaceWord(gpon ? Pon::Gpon : Pon::Epon) + in.address.frameSlot() +
           QStringLiteral("\r\nont confirm ") + in.address.port +
           (gpon ? QStringLiteral(" all sn-auth omci ont-lineprofile-id ")
                 : QStringLiteral(" all mac-auth oam ont-lineprofile-id ")) +
           in.lineProfile + QStringLiteral(" ont-srvprofile-id ") + in.serviceProfile +
           QStringLiteral("\r\n\r\nquit\r\n");
}

bool registerBatch(base::OpContext &ctx, RegistrationState &state, const BatchRegistrationInput &in)
{
    // Saved before the checks, so the typed VLAN is kept even when the input is refused below.
    base::saveSetting(ctx.settings, ctx.questions, base::keys::kServiceVlan, in.serviceVlan);

    if (in.address.frame.isEmpty() || in.address.slot.isEmpty() || in.address.port.isEmpty() ||
        in.start.isEmpty() || in.quantity.isEmpty() || in.pattern.isEmpty()) {
        ctx.questions.information(QStringLiteral("必填项不能为空，请检查后重试！"));
        return false;
    }
    // Both empty text and "0" are refused; any other text passes unchecked here.
    if (in.serviceVlan.isEmpty() || in.serviceVlan == QStringLiteral("0")) {
        ctx.questions.error(QStringLiteral("业务VLAN输入有误，请重试！"));
        return false;
    }

    const Pon pon = ponFromAnswer(ctx.pon.ponTechnology());
    const bool gpon = pon == Pon::Gpon;
    // Set from the PON answer before the confirmation, so it stays changed even if the operator
    // declines.
    state.technology = technologyFlag(pon);

    const Profiles profiles = Profiles::read(ctx.settings, pon);
    BatchScriptParams p;
    p.gpon = gpon;
    p.lineProfile = profiles.line;
    p.serviceProfile = profiles.service;
    p.date = base::dateText(ctx.clock.now());
    const QString text = batchScript(in, p);

    // The script is built before asking, so nothing is sent when the question is declined.
    if (!ctx.questions.yesNo(QStringLiteral("本次注册方式：") + in.authMode +
                             QStringLiteral("，注册数量：") + in.quantity +
                             QStringLiteral("，确实要批量注册？")))
        return false;

    // The reply to this batch must never be taken for an automatic
    // registration's refusal, which would start a relocation.
    state.autoRegistrationOutstanding = false;
    if (!ctx.channel.send(text))
        return false;
    if (batchNumber(in.quantity) > 0) {
        // The reply's echo names every code; the first one finds it.
        state.notePendingAdd({technologyFlag(pon), in.address.fsp(),
                              batchCode(in.pattern, in.address.slot, in.address.port,
                                        batchNumber(in.start), in.zeroPadding, in.quantity),
                              false, ctx.clock.now()});
    }

    // Logged only once sent, so the log never records ONTs that were not
    // registered. In the password mode the code is the ONT's password.
    const bool secret = in.authMode == kPassword;
    const QString head = (gpon ? QStringLiteral("   批量注册GPON_ONT，注册到")
                               : QStringLiteral("   批量注册EPON_ONT，注册到")) +
                         in.address.frame + QStringLiteral("框") + in.address.slot +
                         QStringLiteral("板") + in.address.port +
                         QStringLiteral("端口 注册方式：") + in.authMode +
                         QStringLiteral(" 参数：");
    const QString vlanPart = QStringLiteral(" ONT 业务VLAN：") + in.serviceVlan;
    // Start and count are read from the same texts as in the script, so the log lines match the
    // sent codes one for one.
    const qint64 start = batchNumber(in.start);
    const qint64 count = batchNumber(in.quantity);
    for (qint64 i = 1; i <= count; ++i) {
        const QString c = secret ? QStringLiteral("******")
                                 : batchCode(in.pattern, in.address.slot, in.address.port,
                                             start + i - 1, in.zeroPadding, in.quantity);
        ctx.log.write(head + c + vlanPart);
    }

    // These are stored only after a successful send; a failed send keeps the previous pattern,
    // start and address.
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kBatchPattern, in.pattern},
                        {base::keys::kBatchStart, in.start},
                        {base::keys::kOntFrame, in.address.frame},
                        {base::keys::kOntSlot, in.address.slot},
                        {base::keys::kOntPort, in.address.port}});
    return true;
}

void previewBatch(base::OpContext &ctx, const BatchRegistrationInput &in)
{
    ctx.questions.ask(batchPreviewText(in), QString(), base::Buttons::Ok, base::Icon::None);
}

bool confirmAllOnts(base::OpContext &ctx, const ConfirmAllInput &in)
{
    // The PON answer picks between the GPON and EPON forms of the script.
    const bool gpon = ponFromAnswer(ctx.pon.ponTechnology()) == Pon::Gpon;
    return ctx.channel.send(confirmAllOntsScript(in, gpon));
}

} // namespace olt::provisioning

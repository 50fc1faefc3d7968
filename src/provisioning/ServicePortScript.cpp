/*
 * Builds the service-port script from an "ont add" reply by filling placeholder words in templates
 * read from settings. Each reply line naming an ONT number adds an interface block and a service
 * template. Slot, port, ONT number and VLANs are then substituted, and two counters are advanced
 * and stored back in settings. An optional IPTV section follows, and every "#" becomes CR LF.
 * Anything left out is reported in the optional notes list.
 */
#include "provisioning/ServicePortScript.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/ReplyText.h"
#include "provisioning/Shapes.h"

namespace olt::provisioning {

namespace {

// Empty or non-numeric counts as 0.
qlonglong counterValue(const QString &text)
{
    // Failed parses give 0, so "" or "12a" makes the next stored counter 1 or -1.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void note(QStringList *notes, const QString &text)
{
    if (notes)
        notes->append(text);
}

// The counter's placeholder in the templates is its own key.
void stepCounter(QString &script, base::Settings &settings, const base::SettingKey &counter,
                 int step, QStringList *notes)
{
    // When the script lacks the placeholder, the counter is neither read nor written. Every
    // occurrence gets the same value, so one block uses one number however often it names it. For
    // example, a stored "100" with step +1 is replaced into the block and "101" is written back.
    const QString placeholder = counter.keyText();
    if (!script.contains(placeholder))
        return;
    const QString value = settings.read(counter);
    script.replace(placeholder, value);
    // Not stored, the next block would use the same number again.
    if (!settings.write(counter, QString::number(counterValue(value) + step)))
        note(notes, settings.saveFailureText());
}

} // namespace

QString buildServicePortScript(const QString &reply, const ServicePortInputs &in,
                               base::Settings &settings, QStringList *notes)
{
    const QString &fsp = in.lastAutoFsp;
    // For "0/3/7" this gives slot "3", port "7" and portKey "3/7". Text without any "/" gives the
    // whole text as port and an empty portKey.
    const QString slot = textBetween(fsp, QStringLiteral("0/"), QStringLiteral("/"));
    const QString port = fsp.mid(fsp.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype firstSlash = fsp.indexOf(QLatin1Char('/'));
    const QString portKey = firstSlash < 0 ? QString() : fsp.mid(firstSlash + 1);

    // The outer VLAN is looked up per slot/port, falling back to the global outer VLAN. With no
    // portKey, the global value is used directly.
    const QString defaultOuter = settings.read(base::keys::kServiceOuterVlan);
    const QString outer = portKey.isEmpty()
                              ? defaultOuter
                              : settings.read(base::keys::portOuterVlan(portKey, defaultOuter));
    const QString inner = settings.read(base::keys::kServiceInnerVlan);

    const bool gpon = in.pon == Pon::Gpon;
    const QString interfaceTemplate = settings.read(gpon ? base::keys::kGponInterfaceTemplate
                                                         : base::keys::kEponInterfaceTemplate);
    const QString serviceTemplate =
        settings.read(gpon ? base::keys::kGponServiceTemplate : base::keys::kEponServiceTemplate);
    const QString interfaceHead = interfaceWord(in.pon);

    QString s;
    for (const QString &line : replyLines(reply)) {
        if (!line.contains(QStringLiteral("ONT号")))
            continue;
        // CR LF is appended so a number ending the line still has an end marker: "ONT号 : 5" gives
        // "5".
        const QString ont = textBetween(line + QStringLiteral("\r\n"), QStringLiteral("ONT号 :"),
                                        QStringLiteral("\r\n"))
                                .trimmed();
        if (!isNumber(ont)) {
            note(notes, QStringLiteral("业务流未下发：ONT号格式不符（%1）").arg(line.trimmed()));
            continue;
        }
        if (in.automatic && !isFsp(fsp)) {
            note(notes,
                 QStringLiteral("业务流未下发：没有有效的自动注册 框/槽/端口（%1）").arg(fsp));
            continue;
        }
        // The notes list is checked first, so several blocks without a template add this note only
        // once. With no notes list, note() does nothing.
        if (serviceTemplate.trimmed().isEmpty() &&
            (notes == nullptr || !notes->contains(kNoServiceTemplateNote)))
            note(notes, kNoServiceTemplateNote);
        const QString tail = interfaceTemplate + QStringLiteral("\r\n\r\nquit\r\n") +
                             serviceTemplate + QStringLiteral("\r\n\r\n");
        // Manual values are put in before the counter and generic fills below. Any word they
        // replace is then gone, so the form's values win. In automatic mode "槽号" stays and is
        // filled later from the F/S/P slot.
        if (in.automatic) {
            s += interfaceHead + QStringLiteral("0/槽号\r\n") + tail;
        } else {
            s += interfaceHead + in.fields.address.frameSlot() + QStringLiteral("\r\n") + tail;
            s.replace(QStringLiteral("槽号"), in.fields.address.slot);
            s.replace(QStringLiteral("端口号"), in.fields.address.port);
            s.replace(QStringLiteral("业务内层"), in.fields.serviceVlan);
            s.replace(QStringLiteral("业务外层"), in.fields.outerVlan);
            s.replace(QStringLiteral("递增数值"), in.fields.increment);
        }
        // Replacements run over the whole accumulated script, but earlier blocks have no
        // placeholders left, so only the new block changes.
        stepCounter(s, settings, base::keys::kIncrementCounter, +1, notes);
        stepCounter(s, settings, base::keys::kDecrementCounter, -1, notes);
        s.replace(QStringLiteral("槽号"), slot);
        s.replace(QStringLiteral("端口号"), port);
        s.replace(QStringLiteral("编号"), ont);
        s.replace(QStringLiteral("业务外层"), outer);
        s.replace(QStringLiteral("业务内层"), inner);
    }

    // The IPTV part is appended once after all blocks, whether or not any block was built.
    if (settings.isOn(base::keys::kIptvSwitch)) {
        s += QStringLiteral("\r\n") + settings.read(base::keys::kIptvTemplate) +
             QStringLiteral("\r\n");
        // Each placeholder is its key; a missing key empties it.
        for (const base::SettingKey &key :
             {base::keys::kIptvOuterVlan, base::keys::kIptvInnerVlan, base::keys::kMulticastVlan})
            s.replace(key.keyText(), settings.read(key.withoutDefault()));
    }

    // This is done last so "#" in any template, the IPTV one included, becomes a line break.
    s.replace(QLatin1Char('#'), QStringLiteral("\r\n"));
    return s;
}

} // namespace olt::provisioning

#include "provisioning/ServicePortScript.h"

#include "base/Settings.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/ReplyText.h"
#include "provisioning/Shapes.h"

namespace olt::provisioning {

namespace {

const QString kBasic = QStringLiteral("基本");

// Empty or non-numeric counts as 0.
qlonglong counterValue(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void note(QStringList *notes, const QString &text)
{
    if (notes)
        notes->append(text);
}

void stepCounter(QString &script, base::Settings &settings, const QString &key, int step,
                 QStringList *notes)
{
    if (!script.contains(key))
        return;
    const QString value = settings.read(kBasic, key);
    script.replace(key, value);
    // Not stored, the next block would use the same number again.
    if (!settings.write(kBasic, key, QString::number(counterValue(value) + step)))
        note(notes, settings.saveFailureText());
}

} // namespace

QString buildServicePortScript(const QString &reply, const ServicePortInputs &in,
                               base::Settings &settings, QStringList *notes)
{
    const QString &fsp = in.lastAutoFsp;
    const QString slot = textBetween(fsp, QStringLiteral("0/"), QStringLiteral("/"));
    const QString port = fsp.mid(fsp.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype firstSlash = fsp.indexOf(QLatin1Char('/'));
    const QString portKey = firstSlash < 0 ? QString() : fsp.mid(firstSlash + 1);

    const QString defaultOuter =
        settings.read(kBasic, QStringLiteral("业务外层"), QStringLiteral("100"));
    const QString outer = portKey.isEmpty()
                              ? defaultOuter
                              : settings.read(QStringLiteral("映射"), portKey, defaultOuter);
    const QString inner = settings.read(kBasic, QStringLiteral("业务内层"), QStringLiteral("41"));

    const bool gpon = in.pon == Pon::Gpon;
    const QString interfaceTemplate =
        settings.read(kBasic, gpon ? QStringLiteral("GPON缺省") : QStringLiteral("EPON缺省"));
    const QString serviceTemplate =
        settings.read(kBasic, gpon ? QStringLiteral("GPON业务流") : QStringLiteral("EPON业务流"));
    const QString interfaceHead = interfaceWord(in.pon);

    QString s;
    for (const QString &line : replyLines(reply)) {
        if (!line.contains(QStringLiteral("ONT号")))
            continue;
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
        const QString tail = interfaceTemplate + QStringLiteral("\r\n\r\nquit\r\n") +
                             serviceTemplate + QStringLiteral("\r\n\r\n");
        if (in.automatic) {
            s += interfaceHead + QStringLiteral("0/槽号\r\n") + tail;
        } else {
            s += interfaceHead + in.fields.frame + QLatin1Char('/') + in.fields.slot +
                 QStringLiteral("\r\n") + tail;
            s.replace(QStringLiteral("槽号"), in.fields.slot);
            s.replace(QStringLiteral("端口号"), in.fields.port);
            s.replace(QStringLiteral("业务内层"), in.fields.serviceVlan);
            s.replace(QStringLiteral("业务外层"), in.fields.outerVlan);
            s.replace(QStringLiteral("递增数值"), in.fields.increment);
        }
        stepCounter(s, settings, QStringLiteral("递增数值"), +1, notes);
        stepCounter(s, settings, QStringLiteral("递减数值"), -1, notes);
        s.replace(QStringLiteral("槽号"), slot);
        s.replace(QStringLiteral("端口号"), port);
        s.replace(QStringLiteral("编号"), ont);
        s.replace(QStringLiteral("业务外层"), outer);
        s.replace(QStringLiteral("业务内层"), inner);
    }

    if (settings.isOn(QStringLiteral("OLT"), QStringLiteral("开启IPTV"))) {
        s += QStringLiteral("\r\n") + settings.read(kBasic, QStringLiteral("BTV业务")) +
             QStringLiteral("\r\n");
        for (const char *key : {"点播外层", "点播内层", "组播VLAN"}) {
            const QString k = QString::fromUtf8(key);
            s.replace(k, settings.read(kBasic, k));
        }
    }

    s.replace(QLatin1Char('#'), QStringLiteral("\r\n"));
    return s;
}

} // namespace olt::provisioning

/*
 * Generates and sends the initial OLT setup script. A fixed template of DBA, line and service
 * profiles for GPON and EPON carries *name* placeholders, which are filled from the operator's
 * fields. When asked for, lines creating the service outer VLAN follow. provisionFirstTime
 * confirms with the operator, sends the script, and stores three of the values only after the send
 * succeeds.
 */
#include "provisioning/FirstTimeProvisioning.h"

#include "base/OpContext.h"
#include "base/SettingKeys.h"
#include "base/SettingsSave.h"

#include <QStringList>

#include <cmath>

namespace olt::provisioning {

// Megabytes become kilobytes, truncated, and anything under 50000 becomes 51200. Examples: "100"
// gives 102400, "60.5" gives 61952, and "10" gives 51200. "abc" or an infinite value counts as 0
// and so gives 51200.
QString firstTimeBandwidthText(const QString &megabytes)
{
    bool ok = false;
    double kb = megabytes.trimmed().toDouble(&ok) * 1024.0;
    if (!ok || !std::isfinite(kb))
        kb = 0;
    kb = std::trunc(kb);
    if (kb < 50000)
        kb = 51200;
    return QString::number(kb, 'f', 0);
}

QString firstTimeScriptTemplate()
{
    const QString name =
        QLatin1Char('"') + QString::fromUtf16(kServiceProfileName) + QLatin1Char('"');
    const QStringList gponHalf = {
        QStringLiteral("board confirm 0"),
        QStringLiteral("idle-timeout 120"),
        QStringLiteral(
            "dba-profile add profile-id *dba* profile-name \"DBA_FTTH\" type4 max 102400"),
        QStringLiteral("ont-lineprofile gpon profile-id *gxl* profile-name \"G_FTTH\""),
        QStringLiteral("tcont 1 dba-profile-id *dba*"),
        QStringLiteral("gem add *gemport* eth tcont 1"),
        QStringLiteral("gem mapping *gemport* 1 vlan *业务内层*"),
        QStringLiteral("gem mapping *gemport* 2 vlan *点播内层*"),
        QStringLiteral("commit"),
        QStringLiteral("quit"),
        QStringLiteral("ont-srvprofile gpon profile-id *gyw* profile-name ") + name,
        QStringLiteral("ont-port pots adaptive eth adaptive"),
        QStringLiteral("multicast-forward untag"),
        QStringLiteral("port vlan eth *ethyw* translation *业务内层* user-vlan *业务内层*"),
        QStringLiteral("port vlan eth *ethdb* translation *点播内层* user-vlan *点播内层*"),
        QStringLiteral("commit"),
        QStringLiteral("quit"),
    };
    const QStringList eponHalf = {
        QStringLiteral("ont-lineprofile epon profile-id *exl* profile-name \"E_FTTH\""),
        QStringLiteral("llid dba-profile-id *dba*"),
        QStringLiteral("commit"),
        QStringLiteral("quit"),
        QStringLiteral("ont-srvprofile epon profile-id *eyw* profile-name ") + name,
        QStringLiteral("ont-port pots adaptive eth adaptive"),
        QStringLiteral("port eth 1 multicast-tagstrip untag"),
        QStringLiteral("commit"),
        QStringLiteral("quit"),
    };
    // Each command line is followed by a blank line, and one extra CR LF separates the GPON half
    // from the EPON half.
    const QString gap = QStringLiteral("\r\n\r\n");
    QString t = QStringLiteral("\r\n");
    for (const QString &line : gponHalf)
        t += line + gap;
    t += QStringLiteral("\r\n");
    for (const QString &line : eponHalf)
        t += line + gap;
    return t;
}

QString firstTimeScript(const FirstTimeInput &in)
{
    QString s = firstTimeScriptTemplate();
    // The template's fixed 102400 is replaced before any operator value goes in, so a VLAN or
    // profile value of 102400 is never rewritten by the bandwidth.
    s.replace(QStringLiteral("102400"), firstTimeBandwidthText(in.bandwidthMb));
    // Each placeholder everywhere, in this order.
    s.replace(QStringLiteral("*dba*"), in.dbaProfile);
    s.replace(QStringLiteral("*业务内层*"), in.serviceInnerVlan);
    s.replace(QStringLiteral("*点播内层*"), in.onDemandInnerVlan);
    s.replace(QStringLiteral("*gxl*"), in.gponLineProfile);
    s.replace(QStringLiteral("*gyw*"), in.gponServiceProfile);
    s.replace(QStringLiteral("*exl*"), in.eponLineProfile);
    s.replace(QStringLiteral("*eyw*"), in.eponServiceProfile);
    // *gemport* appears in "gem add" and in both "gem mapping" lines, and replace changes every
    // occurrence.
    s.replace(QStringLiteral("*gemport*"), in.gemPort);
    s.replace(QStringLiteral("*ethyw*"), in.serviceEthPort);
    s.replace(QStringLiteral("*ethdb*"), in.onDemandEthPort);

    // VLAN 1 is the OLT's default VLAN and is never created here.
    if (in.createVlan && in.serviceOuterVlan != QStringLiteral("1")) {
        const QString &v = in.serviceOuterVlan;
        // Example: VLAN "100", board "0/19", port "0" gives "vlan 100 smart", "port vlan 100 0/19
        // 0" and the "y" answer. The description line follows, and with qinq a q-in-q attribute
        // line.
        s += QStringLiteral("vlan ") + v + QStringLiteral(" smart\r\nport vlan ") + v +
             QLatin1Char(' ') + in.uplinkBoard + QLatin1Char(' ') + in.uplinkPort +
             QStringLiteral("\r\ny\r\n");
        s += QStringLiteral("vlan desc ") + v + QStringLiteral(" description PPPOE\r\n");
        if (in.qinq)
            s += QStringLiteral("vlan attrib ") + v + QStringLiteral(" q-in-q\r\n");
    }
    return s;
}

bool provisionFirstTime(base::OpContext &ctx, const FirstTimeInput &in)
{
    if (!ctx.questions.okCancel(
            QStringLiteral("本次操作属于首次使用，如果已经存在数据请先在基本设置复位OLT后在开局！"
                           "确实要继续开局吗？")))
        return false;
    // A declined question or a failed send stores nothing.
    if (!ctx.channel.send(firstTimeScript(in)))
        return false;
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kServiceOuterVlan, in.serviceOuterVlan},
                        {base::keys::kServiceInnerVlan, in.serviceInnerVlan},
                        {base::keys::kGemport, in.gemPort}});
    return true;
}

} // namespace olt::provisioning

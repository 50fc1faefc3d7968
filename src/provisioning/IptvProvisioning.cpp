/*
 * Builds the IPTV VLAN script from the page's fields and sends it, then saves the three VLANs as
 * settings. The script creates the on-demand and multicast VLANs as smart VLANs on the uplink port
 * and names them. It then fills the multicast template with the multicast VLAN and uplink.
 */
#include "provisioning/IptvProvisioning.h"

#include "base/OpContext.h"
#include "base/SettingKeys.h"
#include "base/SettingsSave.h"

namespace olt::provisioning {

QString iptvMulticastTemplate()
{
    return QStringLiteral("multicast-vlan *组播VLAN*\r\n\r\n"
                          "igmp version v2\r\ny\r\n\r\n"
                          "igmp mode off\r\ny\r\n\r\n"
                          "igmp match mode disable\r\n\r\n"
                          "igmp mode proxy\r\ny\r\n\r\n"
                          "igmp uplink-port *组播上行*\r\n\r\n"
                          "quit\r\n\r\n");
}

QString iptvScript(const IptvInput &in)
{
    const QString &d = in.onDemandOuterVlan;
    const QString &m = in.multicastVlan;
    // The leading space and the space between board and port make separate words, so with board
    // 0/19 and port 0 a line reads "port vlan 100 0/19 0".
    const QString uplink = QLatin1Char(' ') + in.uplinkBoard + QLatin1Char(' ') + in.uplinkPort;

    QString s;
    s += QStringLiteral("vlan ") + d + QStringLiteral(" smart\r\nport vlan ") + d + uplink +
         QStringLiteral("\r\ny\r\n");
    s += QStringLiteral("vlan ") + m + QStringLiteral(" smart\r\nport vlan ") + m + uplink +
         QStringLiteral("\r\ny\r\n");
    s += QStringLiteral("vlan desc ") + d + QStringLiteral(" description IPTV_DIANBO\r\n");
    s += QStringLiteral("vlan desc ") + m + QStringLiteral(" description IPTV_ZUBO\r\n");
    // The multicast uplink is written as board/port, such as "0/19/0", not in the spaced form used
    // by "port vlan".
    s += iptvMulticastTemplate()
             .replace(QStringLiteral("*组播VLAN*"), m)
             .replace(QStringLiteral("*组播上行*"),
                      in.uplinkBoard + QLatin1Char('/') + in.uplinkPort);
    return s;
}

bool provisionIptv(base::OpContext &ctx, const IptvInput &in)
{
    if (!ctx.channel.send(iptvScript(in)))
        return false;
    // Saving happens only after a successful send; a failed send returns false with nothing
    // stored.
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kMulticastVlan, in.multicastVlan},
                        {base::keys::kIptvOuterVlan, in.onDemandOuterVlan},
                        {base::keys::kIptvInnerVlan, in.onDemandInnerVlan}});
    return true;
}

} // namespace olt::provisioning

#pragma once

#include <QString>

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning {

// The "IPTV参数" fields of the "标准开局" page.
struct IptvInput
{
    QString onDemandOuterVlan; // "点播外层"
    QString onDemandInnerVlan; // "点播内层"
    QString multicastVlan;     // "组播VLAN"
    QString uplinkBoard;       // frame/slot, e.g. 0/19
    QString uplinkPort;
};

// The multicast part, with "*组播VLAN*" and "*组播上行*" still in it.
QString iptvMulticastTemplate();

QString iptvScript(const IptvInput &in);

// Sends without a question, then stores the three VLANs; no log, no message.
bool provisionIptv(base::OpContext &ctx, const IptvInput &in);

} // namespace olt::provisioning

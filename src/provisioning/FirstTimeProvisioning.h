#pragma once

#include <QString>

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning {

// The fields of the "标准开局" page that "一键开局" uses.
struct FirstTimeInput
{
    QString bandwidthMb;        // "最大带宽(MB)："
    QString dbaProfile;         // "*dba*"
    QString serviceInnerVlan;   // "*业务内层*"
    QString onDemandInnerVlan;  // "*点播内层*" (the IPTV field)
    QString gponLineProfile;    // "*gxl*"
    QString gponServiceProfile; // "*gyw*"
    QString eponLineProfile;    // "*exl*"
    QString eponServiceProfile; // "*eyw*"
    QString gemPort;            // "*gemport*"
    QString serviceEthPort;     // "*ethyw*"
    QString onDemandEthPort;    // "*ethdb*"
    bool createVlan = false;    // "开启"
    QString serviceOuterVlan;
    QString uplinkBoard; // frame/slot, e.g. 0/19
    QString uplinkPort;
    bool qinq = false; // "qinq"
};

// The name both ONT service profiles are created with.
inline constexpr char16_t kServiceProfileName[] = u"SRV_FTTH";

// MB × 1024, truncated to a whole number; below 50000 it becomes 51200.
QString firstTimeBandwidthText(const QString &megabytes);

// The template with its placeholders and the bandwidth "102400" still in it.
QString firstTimeScriptTemplate();

QString firstTimeScript(const FirstTimeInput &in);

// Asks first; on OK sends and stores "业务外层", "业务内层" and "gemport".
// Returns true when the script was sent.
bool provisionFirstTime(base::OpContext &ctx, const FirstTimeInput &in);

} // namespace olt::provisioning

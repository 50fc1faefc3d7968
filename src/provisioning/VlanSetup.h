#pragma once

#include <QString>

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning {

// The "管理" group of the "上行管理" tab.
struct CreateVlanInput
{
    QString vlan;
    QString type; // "mux", "standard", "smart" or "super"
    bool qinq = false;
    QString description;
};

struct UplinkVlanInput
{
    QString vlan; // the same field as CreateVlanInput::vlan
    QString uplinkBoard;
    QString uplinkPort;
};

// The "剥离VLAN上联板：" row.
struct NativeVlanInput
{
    QString boardType; // "giu", "scu", "mcu" or "eth"
    QString board;     // frame/slot
    QString port;
    QString vlan;
};

QString createVlanScript(const CreateVlanInput &in);
QString uplinkVlanScript(const UplinkVlanInput &in);
QString nativeVlanScript(const NativeVlanInput &in);

// Each: presence check, the advanced-setting warning, send, then store the
// fields in "配置". Returns true when the script was sent.
bool createVlan(base::OpContext &ctx, const CreateVlanInput &in);
bool addVlanToUplink(base::OpContext &ctx, const UplinkVlanInput &in);
bool setNativeVlan(base::OpContext &ctx, const NativeVlanInput &in);

} // namespace olt::provisioning

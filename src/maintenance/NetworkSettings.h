#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

// The three rows of the group "IP管理"; field texts used verbatim.
struct MethInput
{
    QString index;   // "METH接口索引："
    QString address; // "设置IP地址："
    QString mask;    // "子网掩码："
};

struct ManagementVlanInput
{
    QString vlan;
    QString address;
    QString mask;
};

struct DefaultRouteInput
{
    QString destination;
    QString mask;
    QString gateway;
};

QString methScript(const MethInput &input);
QString managementVlanScript(const ManagementVlanInput &input);
QString defaultRouteScript(const DefaultRouteInput &input);

// Presence check, OK/Cancel warning, send, then the three 配置 keys in field
// order. No log line and no closing message.
bool setMeth(base::OpContext &ctx, const MethInput &input);
bool setManagementVlan(base::OpContext &ctx, const ManagementVlanInput &input);
bool setDefaultRoute(base::OpContext &ctx, const DefaultRouteInput &input);

} // namespace olt::maintenance

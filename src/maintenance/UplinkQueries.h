#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

// Queries on an uplink board whose frame/slot the operator types into a prompt.
enum class UplinkQuery {
    PortState01, // ports 0 and 1
    PortStateAll,
    TrafficSuppress, // "显示端口流量抑制"
    Traffic01,       // "查询上行流量"
    OpticState,      // "显示光模块信息"
    Diagnostics01,   // "显示光模块诊断信息"
    PortVlan,        // "显示端口VLAN信息": the entry is frame/slot/port, no interface block
};

struct SlotPrompt
{
    QString prompt;
    QString initial;
};

SlotPrompt uplinkQueryPrompt(UplinkQuery query);
QString uplinkQueryScript(UplinkQuery query, const QString &entry);

// Prompt (no title); Cancel sends nothing. No message afterwards.
bool runUplinkQuery(base::OpContext &ctx, UplinkQuery query);

} // namespace olt::maintenance

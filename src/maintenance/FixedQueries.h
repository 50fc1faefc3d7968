#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::connection {
class IConnector;
}

namespace olt::maintenance {

// Queries with no input.
enum class FixedQuery {
    Boards,           // "查询所有单板" and others
    GlobalStatistics, // "查询全局信息"
    Arp,              // "查询所有ARP"
    RogueOnts,        // "查询流氓ONT"
    ActiveAlarms,     // "查询" of "报警状态"
    SystemVersion,    // "查询设备版本"
    AllVlans,         // "显示所有VLAN"
    VlanCounts,       // "显示所有类型VLAN数量"
    AutoFound,        // the plain form: one send, no retry
};

QString fixedQueryScript(FixedQuery query);
// Whether the member shows the sent confirmation after an accepted write.
bool fixedQueryConfirms(FixedQuery query);
// Returns whether the write was accepted.
bool runFixedQuery(base::OpContext &ctx, FixedQuery query);
// The board query of the triggers that first show the chassis page.
bool queryBoardsOnChassisPage(base::OpContext &ctx, IMaintenanceView &view);

// "业务流查询" with the index field beside it.
QString serviceFlowScript(const QString &index);
bool queryServiceFlow(base::OpContext &ctx, const QString &index);

// The retrying auto-found query: when the write fails, connect without
// asking anything and, once connected, send the same script once more
// without checking again. Returns the first write's result.
bool queryAutoFoundRetrying(base::OpContext &ctx, connection::IConnector &connector);

} // namespace olt::maintenance

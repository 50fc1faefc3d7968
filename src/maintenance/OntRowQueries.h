#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::maintenance {

// Queries on the ONT list's selected row (context menu "ONT").
enum class OntRowQuery {
    // With the clear-before-viewing question.
    InfoOne,           // "查看选定ONT状态"
    InfoPort,          // "查看选定端口所有ONT状态"
    InfoBoard,         // "查看该业务板所有ONT状态"
    ServicePortsOne,   // "查看选定ONT业务索引"
    ServicePortsPort,  // "查看选定端口所有ONT业务索引"
    ServicePortsBoard, // "查看该业务板所有ONT业务索引"
    // With the PON question instead.
    OpticalOne,   // "查看选定ONT收光功率"
    OpticalPort,  // "查看选中端口所有ONT收光功率"
    TrafficOne,   // "查看ONT实时流量"
    RegisterInfo, // "查看ONT的注册信息"
    PonPortInfo,  // "查看PON板的端口信息"
};

bool ontRowQueryAsksPon(OntRowQuery query);
// pon is only used by the members that ask the PON question.
QString ontRowQueryScript(OntRowQuery query, const operations::SelectedOnt &row,
                          const QString &pon = {});

// Clear question or PON question, send, the sent confirmation when accepted.
// Nothing happens without a selected row.
bool runOntRowQuery(base::OpContext &ctx, IMaintenanceView &view, OntRowQuery query);

} // namespace olt::maintenance

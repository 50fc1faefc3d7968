#pragma once

#include "base/OpContext.h"
#include "base/PortAddress.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::maintenance {

// How much of the OLT a list refresh covers.
enum class ListScope { Frame, Board, Port };

QString ontListScript(ListScope scope, const base::PortAddress &address);
QString ontVersionScript(ListScope scope, const base::PortAddress &address);

// Empties the ONT list down to its header, then sends. The port refresh then
// stores its frame, slot and port as 基本/框, 基本/板, 基本/端口.
bool refreshOntList(base::OpContext &ctx, IMaintenanceView &view, ListScope scope,
                    const base::PortAddress &address);
// Empties the ONT version grid, then sends.
bool refreshOntVersions(base::OpContext &ctx, IMaintenanceView &view, ListScope scope,
                        const base::PortAddress &address);

// "查看ONT版本信息" on the version grid's selected row; the grid is kept and
// the sent confirmation follows an accepted write.
QString selectedVersionScript(const operations::SelectedOnt &row);
bool querySelectedVersion(base::OpContext &ctx, IMaintenanceView &view);

} // namespace olt::maintenance

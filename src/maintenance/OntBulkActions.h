#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::maintenance {

// Reset, factory restore and delete at the three scopes of the selected row:
// the ONT itself, its PON port, its board.
enum class OntBulkAction {
    ResetOne,
    RestoreOne,
    ResetPort,
    RestorePort,
    DeletePort,
    ResetBoard,
    RestoreBoard,
    DeleteBoard,
};

// Ports 0..15 of a service board.
inline constexpr int kBoardPorts = 16;

QString ontBulkQuestion(OntBulkAction action, const operations::SelectedOnt &row);
QString ontBulkScript(OntBulkAction action, const QString &pon, const operations::SelectedOnt &row);
QString ontBulkLogText(OntBulkAction action, const operations::SelectedOnt &row);
QString ontBulkFinalMessage(OntBulkAction action);

// Confirmation, PON question, one send, log line, final message.
bool runOntBulkAction(base::OpContext &ctx, const IMaintenanceView &view, OntBulkAction action);

} // namespace olt::maintenance

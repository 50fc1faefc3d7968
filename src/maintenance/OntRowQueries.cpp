/*
 * Builds and sends the command scripts for the ONT list's context-menu queries on the selected
 * row. runOntRowQuery reads the selected row from the view. It then either gets the PON technology
 * from ctx.pon or asks the clear-before-viewing question, as ontRowQueryAsksPon decides. It builds
 * the script with ontRowQueryScript and hands it to sendConfirmed, which shows the sent
 * confirmation only for an accepted write.
 */
#include "maintenance/OntRowQueries.h"

#include "maintenance/QueryMessages.h"

namespace olt::maintenance {

bool ontRowQueryAsksPon(OntRowQuery query)
{
    switch (query) {
    case OntRowQuery::OpticalOne:
    case OntRowQuery::OpticalPort:
    case OntRowQuery::TrafficOne:
    case OntRowQuery::RegisterInfo:
    case OntRowQuery::PonPortInfo:
        return true;
    default:
        return false;
    }
}

// Example: fsp "0/1/3", ontId "5" and pon "gpon" give for OpticalOne "interface gpon 0/1",
// "display ont optical-info 3 5", a line of blanks and "quit". InfoOne gives "display ont info 0 1
// 3 5" with the slashes turned to blanks, while ServicePortsOne keeps "0/1/3". head is built every
// time but only the PON members use it.
QString ontRowQueryScript(OntRowQuery query, const operations::SelectedOnt &row, const QString &pon)
{
    const QString n = row.ontId;
    const QString port = row.port();
    const QString head = QStringLiteral("interface ") + pon + u' ' + row.frameSlot();
    switch (query) {
    case OntRowQuery::InfoOne:
        return QStringLiteral("display ont info ") + operations::SelectedOnt::spaced(row.fsp) +
               u' ' + n + QStringLiteral("\r\n");
    case OntRowQuery::InfoPort:
        return QStringLiteral("display ont info ") + operations::SelectedOnt::spaced(row.fsp) +
               QStringLiteral(" all\r\n");
    case OntRowQuery::InfoBoard:
        return QStringLiteral("display ont info ") +
               operations::SelectedOnt::spaced(row.frameSlot()) + QStringLiteral(" all\r\n");
    case OntRowQuery::ServicePortsOne:
        return QStringLiteral("display service-port port ") + row.fsp + QStringLiteral(" ont ") +
               n + QStringLiteral(" sort-by port\r\ny\r\n");
    case OntRowQuery::ServicePortsPort:
        return QStringLiteral("display service-port port ") + row.fsp +
               QStringLiteral(" sort-by port\r\n");
    case OntRowQuery::ServicePortsBoard:
        return QStringLiteral("display service-port board ") + row.frameSlot() +
               QStringLiteral(" sort-by port\r\n");
    case OntRowQuery::OpticalOne:
        return head + QStringLiteral("\r\ndisplay ont optical-info ") + port + u' ' + n +
               QStringLiteral("\r\n     \r\nquit\r\n");
    case OntRowQuery::OpticalPort:
        return head + QStringLiteral("\r\ndisplay ont optical-info ") + port +
               QStringLiteral(" all\r\ny\r\nquit\r\n");
    case OntRowQuery::TrafficOne:
        return head + QStringLiteral("\r\ndisplay ont traffic ") + port + u' ' + n +
               QStringLiteral("\r\n\r\n     \r\nquit\r\n");
    case OntRowQuery::RegisterInfo:
        return head + QStringLiteral("\r\ndisplay ont register-info ") + port + u' ' + n +
               QStringLiteral("\r\n     \r\nquit\r\n");
    case OntRowQuery::PonPortInfo:
        return head + QStringLiteral("\r\ndisplay port info ") + port +
               QStringLiteral("\r\nquit\r\n");
    }
    // Reached only for a value outside the enum, and the empty script is then passed on to the
    // send.
    return {};
}

bool runOntRowQuery(base::OpContext &ctx, IMaintenanceView &view, OntRowQuery query)
{
    const std::optional<operations::SelectedOnt> row = view.selectedOnt();
    // An empty F/S/P leaves no port to address, so nothing is asked or sent and false is returned.
    if (!row || row->fsp.isEmpty())
        return false;
    QString pon;
    // Only the members that enter an interface block need pon. The others leave it empty and ask
    // the clear question instead, and neither answer to that question stops the send.
    if (ontRowQueryAsksPon(query))
        pon = ctx.pon.ponTechnology();
    else
        askClearConsole(ctx, view);
    return sendConfirmed(ctx, ontRowQueryScript(query, *row, pon));
}

} // namespace olt::maintenance

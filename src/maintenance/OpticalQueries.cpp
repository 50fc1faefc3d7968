/*
 * Builds the optical power read scripts: each enters the slot's PON interface, issues one or more
 * optical-info reads, and leaves with quit, so a single write covers the whole exchange.
 */
#include "maintenance/OpticalQueries.h"

namespace olt::maintenance {

namespace {

constexpr int kBoardPorts = 16;

QString head(const QString &pon, const base::PortAddress &address)
{
    return QStringLiteral("interface ") + pon + u' ' + address.frameSlot() + QStringLiteral("\r\n");
}

QString portRead(const QString &port)
{
    // The device asks whether to go on with a long listing.
    return QStringLiteral("display ont optical-info ") + port +
           QStringLiteral(" all | no-more\r\ny\r\n");
}

} // namespace

QString opticalPortScript(const QString &pon, const base::PortAddress &address)
{
    return head(pon, address) + portRead(address.port) + QStringLiteral("quit\r\n");
}

QString opticalBoardScript(const QString &pon, const base::PortAddress &address)
{
    QString script = head(pon, address);
    // Example: pon "gpon" gives "interface gpon" with the address's frame/slot, then sixteen port
    // reads for ports 0 to 15, each followed by its own "y" line, then one quit.
    for (int port = 0; port < kBoardPorts; ++port)
        script += portRead(QString::number(port));
    return script + QStringLiteral("quit\r\n");
}

QString opticalOntScript(const QString &pon, const base::OntAddress &address)
{
    // A blank line answers the optional-words prompt.
    return head(pon, address) + QStringLiteral("display ont optical-info ") + address.port + u' ' +
           address.ont + QStringLiteral(" | no-more\r\n     \r\nquit\r\n");
}

} // namespace olt::maintenance

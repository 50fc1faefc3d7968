/*
 * Builds display commands for one ONT address and sends them. The PON technology is read from
 * ctx.pon only for the two queries that enter an interface view: fieldQueryAsksPon decides this,
 * fieldQueryScript builds the text, and runFieldQuery ties the two together.
 */
#include "maintenance/FieldQueries.h"

namespace olt::maintenance {

bool fieldQueryAsksPon(FieldQuery query)
{
    return query == FieldQuery::PonPortState || query == FieldQuery::PortAutoFind;
}

QString fieldQueryScript(FieldQuery query, const base::OntAddress &f, const QString &pon)
{
    const QString fsp = f.fsp();
    // head is built for every query but used only by the two interface queries.
    const QString head = QStringLiteral("interface ") + pon + u' ' + f.frameSlot();
    switch (query) {
    // Takes frame, slot, port and ont as separate words, while the other ONT queries take fsp()
    // followed by the ont.
    case FieldQuery::OntInfo:
        return QStringLiteral("display ont info ") + f.frame + u' ' + f.slot + u' ' + f.port +
               u' ' + f.ont + QStringLiteral("\r\n");
    case FieldQuery::OntConfiguration:
        return QStringLiteral("display current-configuration ont ") + fsp + u' ' + f.ont +
               QStringLiteral("\r\n");
    case FieldQuery::OntServicePorts:
        return QStringLiteral("display service-port port ") + fsp + QStringLiteral(" ont ") +
               f.ont + QStringLiteral(" sort-by port\r\ny\r\n");
    case FieldQuery::PonPortState:
        return head + QStringLiteral("\r\ndisplay port state ") + f.port +
               QStringLiteral("\r\n     \r\nquit\r\n");
    case FieldQuery::PortAutoFind:
        // Three blanks here, five on the form's variant.
        return head + QStringLiteral("\r\ndisplay ont autofind ") + f.port +
               QStringLiteral("\r\n   \r\nquit\r\n");
    }
    return {};
}

bool runFieldQuery(base::OpContext &ctx, FieldQuery query, const base::OntAddress &address)
{
    // pon stays empty for queries whose scripts never use head.
    QString pon;
    if (fieldQueryAsksPon(query))
        pon = ctx.pon.ponTechnology();
    return ctx.channel.send(fieldQueryScript(query, address, pon));
}

} // namespace olt::maintenance

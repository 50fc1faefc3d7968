/*
 * Maps each input-free query to its OLT command text and sends it over the context's channel. The
 * two VLAN queries go through sendConfirmed instead of a bare send. The board query first switches
 * the view to the chassis page. The service-flow query appends the caller's index as typed. The
 * auto-found variant hands a resend to the connector when the first write is refused. The sending
 * functions return a bool from their write.
 */
#include "maintenance/FixedQueries.h"

#include "connection/Connector.h"
#include "maintenance/QueryMessages.h"
#include "replies/ReplyTargets.h"

namespace olt::maintenance {

QString fixedQueryScript(FixedQuery query)
{
    switch (query) {
    case FixedQuery::Boards:
        return QStringLiteral("display board 0\r\n");
    case FixedQuery::GlobalStatistics:
        return QStringLiteral("display  statistics  global\r\n");
    case FixedQuery::Arp:
        return QStringLiteral("display arp all\r\n\r\n");
    case FixedQuery::RogueOnts:
        return QStringLiteral("display rogueont 0 all\r\n");
    case FixedQuery::ActiveAlarms:
        return QStringLiteral("display alarm active all detail\r\n");
    case FixedQuery::SystemVersion:
        return QStringLiteral("display version\r\n\r\n");
    case FixedQuery::AllVlans:
        return QStringLiteral("display vlan all\r\n\r\n");
    case FixedQuery::VlanCounts:
        return QStringLiteral("display vlan number\r\n");
    case FixedQuery::AutoFound:
        return QStringLiteral("display ont autofind all\r\n");
    }
    // Reached only for a value outside the enumerators, which gives an empty script.
    return {};
}

bool fixedQueryConfirms(FixedQuery query)
{
    return query == FixedQuery::AllVlans || query == FixedQuery::VlanCounts;
}

bool runFixedQuery(base::OpContext &ctx, FixedQuery query)
{
    // Both branches send the same script; only the choice of sendConfirmed or a bare send differs.
    if (fixedQueryConfirms(query))
        return sendConfirmed(ctx, fixedQueryScript(query));
    return ctx.channel.send(fixedQueryScript(query));
}

bool queryBoardsOnChassisPage(base::OpContext &ctx, IMaintenanceView &view)
{
    // The page switch happens before the send, so it also happens when the write is refused.
    view.showChassisPage();
    return runFixedQuery(ctx, FixedQuery::Boards);
}

QString serviceFlowScript(const QString &index)
{
    return QStringLiteral("display current-configuration service-port ") + index +
           QStringLiteral("\r\n");
}

bool queryServiceFlow(base::OpContext &ctx, const QString &index)
{
    return ctx.channel.send(serviceFlowScript(index));
}

bool queryAutoFoundRetrying(base::OpContext &ctx, connection::IConnector &connector)
{
    const QString script = fixedQueryScript(FixedQuery::AutoFound);
    if (ctx.channel.send(script))
        return true;
    // The deferred resend captures the channel by reference and its own copy of the script, so it
    // sends identical text. Its result is discarded, and this call still returns false.
    base::IChannel &channel = ctx.channel;
    // Nothing follows the retry: its reply fills the list when it comes.
    connector.connectThen([&channel, script] { static_cast<void>(channel.send(script)); });
    return false;
}

} // namespace olt::maintenance

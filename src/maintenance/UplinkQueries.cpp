/*
 * Prompts for an uplink board address and sends one display script for it. runUplinkQuery asks for
 * the entry with the preset from uplinkQueryPrompt, then builds the script from the typed text as
 * it stands and sends it. The entry's form is not checked.
 */
#include "maintenance/UplinkQueries.h"

namespace olt::maintenance {

SlotPrompt uplinkQueryPrompt(UplinkQuery query)
{
    switch (query) {
    case UplinkQuery::PortState01:
        return {QStringLiteral("请输入机框及上行板卡槽号"), QStringLiteral("0/19")};
    case UplinkQuery::PortVlan:
        // PortVlan expects frame/slot/port because its command names the port directly instead of
        // entering the board's interface.
        return {QStringLiteral("请输入机框及单板卡槽号"), QStringLiteral("0/19/0")};
    default:
        return {QStringLiteral("请输入机框及单板卡槽号"), QStringLiteral("0/19")};
    }
}

QString uplinkQueryScript(UplinkQuery query, const QString &entry)
{
    // Every member but PortVlan wraps its commands in this interface line and a closing quit.
    // Entry "0/19" with PortStateAll sends "interface giu 0/19", "display port state  all" and
    // "quit".
    const QString head = QStringLiteral("interface giu ") + entry;
    switch (query) {
    case UplinkQuery::PortState01:
        return head +
               QStringLiteral("\r\ndisplay port state 0\r\ndisplay port state 1\r\nquit\r\n");
    case UplinkQuery::PortStateAll:
        return head + QStringLiteral("\r\ndisplay port state  all\r\nquit\r\n");
    case UplinkQuery::TrafficSuppress:
        return head + QStringLiteral("\r\ndisplay traffic-suppress all\r\n     \r\nquit\r\n");
    case UplinkQuery::Traffic01:
        return head +
               QStringLiteral("\r\ndisplay port traffic 0\r\ndisplay port traffic 1\r\nquit\r\n");
    case UplinkQuery::OpticState:
        return head + QStringLiteral("\r\ndisplay  port  opticstate all\r\nquit\r\n");
    case UplinkQuery::Diagnostics01:
        return head +
               QStringLiteral("\r\ndisplay port ddm-info 0\r\ndisplay port ddm-info 1\r\nquit\r\n");
    case UplinkQuery::PortVlan:
        return QStringLiteral("display port  vlan ") + entry + QStringLiteral("\r\n");
    }
    return {};
}

bool runUplinkQuery(base::OpContext &ctx, UplinkQuery query)
{
    const SlotPrompt p = uplinkQueryPrompt(query);
    const std::optional<QString> entry = ctx.questions.input(p.prompt, {}, p.initial);
    if (!entry)
        return false;
    if (!ctx.channel.send(uplinkQueryScript(query, *entry)))
        return false;
    return true;
}

} // namespace olt::maintenance

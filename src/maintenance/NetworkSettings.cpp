/*
 * Builds and applies three management-network changes: the meth interface address, the management
 * VLAN interface address and the static default route. Each setter runs in the same order. It
 * first calls confirmAdvancedChange with its three field texts, then sends the built script once,
 * then calls saveSettings with the same texts under its own keys. A refusal at either of the first
 * two steps returns false and saves nothing.
 */
#include "maintenance/NetworkSettings.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "operations/AdvancedChange.h"

namespace olt::maintenance {

QString methScript(const MethInput &input)
{
    // The index is joined to "meth" and the view is not left.
    return QStringLiteral("interface meth") + input.index + QStringLiteral("\r\nip address ") +
           input.address + u' ' + input.mask + QStringLiteral(" description Telnet\r\n");
}

QString managementVlanScript(const ManagementVlanInput &input)
{
    // Unlike methScript, this script closes the interface view with quit.
    return QStringLiteral("interface vlanif ") + input.vlan + QStringLiteral("\r\nip address ") +
           input.address + u' ' + input.mask +
           QStringLiteral(" description ManageVlan\r\nquit\r\n");
}

QString defaultRouteScript(const DefaultRouteInput &input)
{
    // Fields are joined by single spaces in the order destination, mask, gateway.
    return QStringLiteral("ip route-static ") + input.destination + u' ' + input.mask + u' ' +
           input.gateway + QStringLiteral(" description DefaultRoute\r\n");
}

bool setMeth(base::OpContext &ctx, const MethInput &input)
{
    // The meth change is the only one that passes its own warning text. A false result stops
    // before anything is sent.
    if (!operations::confirmAdvancedChange(
            ctx, {input.index, input.address, input.mask},
            QStringLiteral("本参数属于高级功能，更改后需重新配置登录参数，确实要更改？")))
        return false;
    if (!ctx.channel.send(methScript(input)))
        return false;
    // Settings are written only after the channel accepted the script, with the same texts that
    // went into it.
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kMethIndex, input.index},
                        {base::keys::kMethIp, input.address},
                        {base::keys::kMethMask, input.mask}});
    return true;
}

bool setManagementVlan(base::OpContext &ctx, const ManagementVlanInput &input)
{
    // Called without a warning text of its own, unlike setMeth.
    if (!operations::confirmAdvancedChange(ctx, {input.vlan, input.address, input.mask}))
        return false;
    if (!ctx.channel.send(managementVlanScript(input)))
        return false;
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kManagementVlan, input.vlan},
                        {base::keys::kManagementIp, input.address},
                        {base::keys::kManagementMask, input.mask}});
    return true;
}

bool setDefaultRoute(base::OpContext &ctx, const DefaultRouteInput &input)
{
    if (!operations::confirmAdvancedChange(ctx, {input.destination, input.mask, input.gateway}))
        return false;
    if (!ctx.channel.send(defaultRouteScript(input)))
        return false;
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kRouteIp, input.destination},
                        {base::keys::kRouteMask, input.mask},
                        {base::keys::kRouteGateway, input.gateway}});
    return true;
}

} // namespace olt::maintenance

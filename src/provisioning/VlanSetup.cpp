/*
 * Builds VLAN command scripts from form inputs and sends them. Each operation first asks
 * confirmAdvancedChange, then sends, and stores the fields in settings only after the send
 * succeeded.
 */
#include "provisioning/VlanSetup.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "operations/AdvancedChange.h"

namespace olt::provisioning {

QString createVlanScript(const CreateVlanInput &in)
{
    // For vlan "100", type "smart", qinq set and description "x", this gives "vlan 100 smart",
    // "vlan attrib 100 q-in-q" and "vlan desc 100 description "x"", each ended by CR LF.
    QString s =
        QStringLiteral("vlan ") + in.vlan + QLatin1Char(' ') + in.type + QStringLiteral("\r\n");
    if (in.qinq)
        s += QStringLiteral("vlan attrib ") + in.vlan + QStringLiteral(" q-in-q\r\n");
    if (!in.description.isEmpty())
        s += QStringLiteral("vlan desc ") + in.vlan + QStringLiteral(" description \"") +
             in.description + QStringLiteral("\"\r\n");
    return s;
}

QString uplinkVlanScript(const UplinkVlanInput &in)
{
    // The command is followed by a line holding only "y".
    return QStringLiteral("port vlan ") + in.vlan + QLatin1Char(' ') + in.uplinkBoard +
           QLatin1Char(' ') + in.uplinkPort + QStringLiteral("\r\ny\r\n");
}

QString nativeVlanScript(const NativeVlanInput &in)
{
    // The script enters the board's interface block, sets the port's native VLAN, then quits so
    // the console is back outside the block: "interface giu 0/19", "native-vlan 0 vlan 100",
    // "quit".
    return QStringLiteral("interface ") + in.boardType + QLatin1Char(' ') + in.board +
           QStringLiteral("\r\nnative-vlan ") + in.port + QStringLiteral(" vlan ") + in.vlan +
           QStringLiteral("\r\nquit\r\n");
}

bool createVlan(base::OpContext &ctx, const CreateVlanInput &in)
{
    // The listed fields go to confirmAdvancedChange. A false return stops before anything is sent
    // or saved.
    if (!operations::confirmAdvancedChange(ctx, {in.vlan}))
        return false;
    if (!ctx.channel.send(createVlanScript(in)))
        return false;
    // Saving comes after a successful send, so a failed send leaves the stored values as they
    // were.
    base::saveSetting(ctx.settings, ctx.questions, base::keys::kVlanCreate, in.vlan);
    return true;
}

bool addVlanToUplink(base::OpContext &ctx, const UplinkVlanInput &in)
{
    if (!operations::confirmAdvancedChange(ctx, {in.uplinkBoard}))
        return false;
    if (!ctx.channel.send(uplinkVlanScript(in)))
        return false;
    // Both uplink fields are stored in a single call.
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kVlanUplinkBoard, in.uplinkBoard},
                        {base::keys::kVlanUplinkPort, in.uplinkPort}});
    return true;
}

bool setNativeVlan(base::OpContext &ctx, const NativeVlanInput &in)
{
    if (!operations::confirmAdvancedChange(ctx, {in.board, in.vlan}))
        return false;
    if (!ctx.channel.send(nativeVlanScript(in)))
        return false;
    // The board, port and VLAN are stored together, again only once the script has gone out.
    base::saveSettings(ctx.settings, ctx.questions,
                       {{base::keys::kNativeBoard, in.board},
                        {base::keys::kNativePort, in.port},
                        {base::keys::kNativeVlan, in.vlan}});
    return true;
}

} // namespace olt::provisioning

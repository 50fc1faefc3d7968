#include "provisioning/VlanSetup.h"

#include "base/SettingsSave.h"
#include "operations/AdvancedChange.h"

namespace olt::provisioning::vlan {

namespace {

const QString kConfig = QStringLiteral("配置");

} // namespace

QString createScript(const CreateVlanInput &in)
{
    QString s =
        QStringLiteral("vlan ") + in.vlan + QLatin1Char(' ') + in.type + QStringLiteral("\r\n");
    if (in.qinq)
        s += QStringLiteral("vlan attrib ") + in.vlan + QStringLiteral(" q-in-q\r\n");
    if (!in.description.isEmpty())
        s += QStringLiteral("vlan desc ") + in.vlan + QStringLiteral(" description \"") +
             in.description + QStringLiteral("\"\r\n");
    return s;
}

QString uplinkScript(const UplinkVlanInput &in)
{
    return QStringLiteral("port vlan ") + in.vlan + QLatin1Char(' ') + in.uplinkBoard +
           QLatin1Char(' ') + in.uplinkPort + QStringLiteral("\r\ny\r\n");
}

QString nativeScript(const NativeVlanInput &in)
{
    return QStringLiteral("interface ") + in.boardType + QLatin1Char(' ') + in.board +
           QStringLiteral("\r\nnative-vlan ") + in.port + QStringLiteral(" vlan ") + in.vlan +
           QStringLiteral("\r\nquit\r\n");
}

bool create(base::OpContext &ctx, const CreateVlanInput &in)
{
    if (!operations::confirmAdvancedChange(ctx, {in.vlan}))
        return false;
    ctx.channel.send(createScript(in));
    base::saveSetting(ctx.settings, ctx.questions, kConfig, QStringLiteral("创建VLAN"), in.vlan);
    return true;
}

bool addToUplink(base::OpContext &ctx, const UplinkVlanInput &in)
{
    if (!operations::confirmAdvancedChange(ctx, {in.uplinkBoard}))
        return false;
    ctx.channel.send(uplinkScript(in));
    base::saveSettings(ctx.settings, ctx.questions,
                       {{kConfig, QStringLiteral("透传"), in.uplinkBoard},
                        {kConfig, QStringLiteral("创建端口"), in.uplinkPort}});
    return true;
}

bool setNative(base::OpContext &ctx, const NativeVlanInput &in)
{
    if (!operations::confirmAdvancedChange(ctx, {in.board, in.vlan}))
        return false;
    ctx.channel.send(nativeScript(in));
    base::saveSettings(ctx.settings, ctx.questions,
                       {{kConfig, QStringLiteral("默认上联板"), in.board},
                        {kConfig, QStringLiteral("默认端口"), in.port},
                        {kConfig, QStringLiteral("默认VLAN"), in.vlan}});
    return true;
}

} // namespace olt::provisioning::vlan

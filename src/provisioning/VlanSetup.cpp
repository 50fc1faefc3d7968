#include "provisioning/VlanSetup.h"

#include "app/OpContext.h"

namespace olt::provisioning::vlan {

namespace {

const QString kConfig = QStringLiteral("配置");

// The presence check and the warning every one of these shares.
bool confirmed(app::OpContext &ctx, bool complete)
{
    if (!complete) {
        ctx.questions.ask(QStringLiteral("必填项不能为空，请检查！"), QString(), app::Buttons::Ok,
                          app::Icon::None);
        return false;
    }
    return ctx.questions.okCancel(QStringLiteral("本参数属于高级功能，确实要更改？"));
}

} // namespace

QString createScript(const CreateVlanInput &in)
{
    QString s = QStringLiteral("vlan ") + in.vlan + QLatin1Char(' ') + in.type + QStringLiteral("\r\n");
    if (in.qinq)
        s += QStringLiteral("vlan attrib ") + in.vlan + QStringLiteral(" q-in-q\r\n");
    if (!in.description.isEmpty())
        s += QStringLiteral("vlan desc ") + in.vlan + QStringLiteral(" description \"") + in.description
             + QStringLiteral("\"\r\n");
    return s;
}

QString uplinkScript(const UplinkVlanInput &in)
{
    return QStringLiteral("port vlan ") + in.vlan + QLatin1Char(' ') + in.uplinkBoard + QLatin1Char(' ')
           + in.uplinkPort + QStringLiteral("\r\ny\r\n");
}

QString nativeScript(const NativeVlanInput &in)
{
    return QStringLiteral("interface ") + in.boardType + QLatin1Char(' ') + in.board
           + QStringLiteral("\r\nnative-vlan ") + in.port + QStringLiteral(" vlan ") + in.vlan
           + QStringLiteral("\r\nquit\r\n");
}

bool create(app::OpContext &ctx, const CreateVlanInput &in)
{
    if (!confirmed(ctx, !in.vlan.isEmpty()))
        return false;
    ctx.channel.send(createScript(in));
    ctx.settings.write(kConfig, QStringLiteral("创建VLAN"), in.vlan);
    return true;
}

bool addToUplink(app::OpContext &ctx, const UplinkVlanInput &in)
{
    if (!confirmed(ctx, !in.uplinkBoard.isEmpty()))
        return false;
    ctx.channel.send(uplinkScript(in));
    ctx.settings.write(kConfig, QStringLiteral("透传"), in.uplinkBoard);
    ctx.settings.write(kConfig, QStringLiteral("创建端口"), in.uplinkPort);
    return true;
}

bool setNative(app::OpContext &ctx, const NativeVlanInput &in)
{
    if (!confirmed(ctx, !in.board.isEmpty() && !in.vlan.isEmpty()))
        return false;
    ctx.channel.send(nativeScript(in));
    ctx.settings.write(kConfig, QStringLiteral("默认上联板"), in.board);
    ctx.settings.write(kConfig, QStringLiteral("默认端口"), in.port);
    ctx.settings.write(kConfig, QStringLiteral("默认VLAN"), in.vlan);
    return true;
}

} // namespace olt::provisioning::vlan

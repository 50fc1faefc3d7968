#include "provisioning/FormAutoFind.h"

#include "provisioning/Pon.h"
#include "provisioning/RegistrationState.h"

namespace olt::provisioning {

QString formAutoFindScript(const QString &pon, const maintenance::PortFields &f)
{
    return QStringLiteral("interface ") + pon + u' ' + f.frame + u'/' + f.slot +
           QStringLiteral("\r\ndisplay ont autofind ") + f.port +
           QStringLiteral("\r\n     \r\nquit\r\n");
}

bool queryFormAutoFind(base::OpContext &ctx, maintenance::IMaintenanceView &view,
                       RegistrationState &state, const maintenance::PortFields &fields)
{
    const QString pon = ctx.pon.ponTechnology();
    state.technology = technologyFlag(ponFromAnswer(pon));
    if (!ctx.channel.send(formAutoFindScript(pon, fields)))
        return false;
    view.setRegistrationDescription(base::dateText(ctx.clock.now()));
    return true;
}

} // namespace olt::provisioning

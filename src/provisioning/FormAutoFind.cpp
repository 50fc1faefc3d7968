/*
 * Builds and sends the auto-find query for one port of the registration form. It records the PON
 * technology in the registration state so the reply can be read with it, and stamps today's date
 * once the query has gone.
 */
#include "provisioning/FormAutoFind.h"

#include "provisioning/Pon.h"
#include "provisioning/RegistrationState.h"

namespace olt::provisioning {

QString formAutoFindScript(const QString &pon, const base::PortAddress &address)
{
    return QStringLiteral("interface ") + pon + u' ' + address.frameSlot() +
           QStringLiteral("\r\ndisplay ont autofind ") + address.port +
           QStringLiteral("\r\n     \r\nquit\r\n");
}

bool queryFormAutoFind(base::OpContext &ctx, maintenance::IMaintenanceView &view,
                       RegistrationState &state, const base::PortAddress &address)
{
    const QString pon = ctx.pon.ponTechnology();
    // The flag is set before sending, so it stays changed even when the send fails and false is
    // returned.
    state.technology = technologyFlag(ponFromAnswer(pon));
    if (!ctx.channel.send(formAutoFindScript(pon, address)))
        return false;
    view.setRegistrationDescription(base::dateText(ctx.clock.now()));
    return true;
}

} // namespace olt::provisioning

#pragma once

#include "base/OpContext.h"
#include "base/PortAddress.h"
#include "provisioning/Pon.h"
#include "replies/Rows.h"

#include <QString>

namespace olt::provisioning {

class IRegistrationWindow;
struct RegistrationState;

// The registration group's fields for "Register ONT from form".
struct RegistrationForm
{
    base::PortAddress address;
    QString identity; // the registration serial field
    QString description;
    QString serviceVlan;
};

// Register ONT, Register ONU (from the auto-found list) and Register ONT from
// form: ask, build, confirm with the whole script, send, log. Each returns
// whether the script was sent.
class RegistrationFlows
{
public:
    RegistrationFlows(base::OpContext ctx, RegistrationState &state, IRegistrationWindow &window);

    bool registerOnt(const replies::AutoFoundRow &row);
    bool registerOnu(const replies::AutoFoundRow &row);
    bool registerFromForm(const RegistrationForm &form);

private:
    bool registerFromRow(const replies::AutoFoundRow &row, bool onu);
    bool confirmAndSend(const QString &script, Pon pon, const QString &fsp,
                        const QString &identity);

    base::OpContext m_ctx;
    RegistrationState &m_state;
    IRegistrationWindow &m_window;
};

} // namespace olt::provisioning

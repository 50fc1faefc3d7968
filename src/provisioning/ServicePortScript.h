#pragma once

#include "provisioning/Pon.h"
#include "provisioning/RegistrationFields.h"

#include <QString>
#include <QStringList>

namespace olt::base {
class Settings;
}

namespace olt::provisioning {

struct ServicePortInputs
{
    Pon pon = Pon::Gpon;       // from the registration technology flag
    bool automatic = false;    // the automatic-registration switch
    QString lastAutoFsp;       // F/S/P of the last automatic registration
    RegistrationFields fields; // used when the switch is off
};

// Builds the service-port script for an "ont add" reply: one block per line
// holding "ONT号", from the operator's templates in config.ini, then the IPTV
// part when "开启IPTV" is on; "#" becomes CR LF. The counters "递增数值" and
// "递减数值" are written back once per block that uses them, so this is not
// free of side effects. A block whose ONT number (or, switch on, whose last
// automatic F/S/P) is not of the expected shape is left out and a note says why;
// blocks built with no service-port template get kNoServiceTemplateNote once.
// Returns the empty text when there is nothing to send.
// The note for a block built while the PON's service-port template is empty.
inline const QString kNoServiceTemplateNote = QStringLiteral("未配置业务模板，未建立业务流");

QString buildServicePortScript(const QString &reply, const ServicePortInputs &inputs,
                               base::Settings &settings, QStringList *notes = nullptr);

} // namespace olt::provisioning

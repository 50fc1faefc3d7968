#pragma once

#include <QString>

namespace olt::maintenance {

// The texts of one query field group (frame edit field, slot and port
// drop-downs, and for the ONT detail group the ONT number), used verbatim.
struct PortFields
{
    QString frame;
    QString slot;
    QString port;
    QString ont;
};

} // namespace olt::maintenance

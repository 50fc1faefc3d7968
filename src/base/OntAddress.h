#pragma once

#include "base/PortAddress.h"

#include <QString>

namespace olt::base {

// One ONT: its PON port and its number, texts used verbatim. An ONT address
// stands wherever its port is asked for.
struct OntAddress : PortAddress
{
    QString ont;
};

} // namespace olt::base

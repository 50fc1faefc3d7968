#pragma once

#include "base/OntAddress.h"

#include <QString>

namespace olt::maintenance {

// The optical power reads, each one script in one write. `pon` is "gpon" or
// "epon". "| no-more" keeps the pager from taking the script's next lines as
// its keys.
QString opticalPortScript(const QString &pon, const base::PortAddress &address);
// Every port of the board (0-15), each table recognised by its own echo.
QString opticalBoardScript(const QString &pon, const base::PortAddress &address);
// One ONT's detail.
QString opticalOntScript(const QString &pon, const base::OntAddress &address);

} // namespace olt::maintenance

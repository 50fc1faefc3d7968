#pragma once

#include <QStringList>

class QTextStream;

namespace olt::oltctl {

// oltctl find SN [--dir DIR] [--limit N]: where the store last saw the ONT of
// that SN (or MAC) on each OLT, then its sightings, the newest first. Exit 0
// when it was seen, 1 when never, 2 for a wrong argument or a store that
// cannot be read.
int runFind(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace olt::oltctl

#pragma once

#include <QString>

namespace olt::base {

// A PON port as the operator typed it or the OLT wrote it: frame, slot and
// port texts, used verbatim.
struct PortAddress
{
    QString frame;
    QString slot;
    QString port;

    // "frame/slot", what an interface block names.
    QString frameSlot() const { return frame + u'/' + slot; }
    // "frame/slot/port".
    QString fsp() const { return frameSlot() + u'/' + port; }
};

} // namespace olt::base

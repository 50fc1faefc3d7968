#pragma once

#include "base/PortAddress.h"

#include <QString>

namespace olt::replies {

// The pieces of an F/S/P text such as 0/1/3. Without a "/" the whole text is
// the frame and the port, and frame/slot is empty.
struct FspParts
{
    // Frame before the first "/", slot between it and the next one, port
    // after the last "/".
    base::PortAddress address;
    // Before the last "/", what the interface block names. For a text of
    // three parts it is address.frameSlot(); any other keeps its own text
    // (0/1/2/3 gives 0/1/2).
    QString frameSlot;

    static FspParts split(const QString &fsp);
};

} // namespace olt::replies

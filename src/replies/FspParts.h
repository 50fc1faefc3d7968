#pragma once

#include <QString>

namespace olt::replies {

// The pieces of an F/S/P text such as 0/1/3. Without a "/" the whole text is
// the frame and the port, and frame/slot is empty.
struct FspParts
{
    QString frame;     // before the first "/"
    QString slot;      // between the first "/" and the next one
    QString port;      // after the last "/"
    QString frameSlot; // before the last "/"

    static FspParts split(const QString &fsp);
};

} // namespace olt::replies

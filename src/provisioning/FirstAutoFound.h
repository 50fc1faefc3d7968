#pragma once

#include "replies/Rows.h"

#include <QString>

namespace olt::provisioning {

// The first record of an auto-find reply, for the automatic registration: the
// text from the first "框/槽/端口" up to the next one. Only fsp, serial and mac
// are filled; values are trimmed, ":" and blanks removed, the serial is cut
// before its readable form, and "-" (nothing) reads as empty.
replies::AutoFoundRow firstAutoFound(const QString &reply);

} // namespace olt::provisioning

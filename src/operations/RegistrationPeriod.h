#pragma once

#include <QString>

namespace olt::operations {

// The automatic-registration period, as typed and as stored under "周期":
// minutes, whole or with a decimal point ("2", "1.5"), blanks around it
// ignored. One reading for the switch, start-up and the automatic-
// registration window.
//
// Timer milliseconds for the period; 0 (the timer stopped) when it is not a
// number, not above zero, or rounds to less than a millisecond. A period
// beyond what a timer holds runs at the longest one it can.
int registrationIntervalMs(const QString &periodText);

// What the operator is told when the period leaves a ticked switch with the
// timer stopped.
QString unusablePeriodNote(const QString &periodText);

} // namespace olt::operations

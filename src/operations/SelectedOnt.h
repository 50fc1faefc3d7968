#pragma once

#include <QString>

namespace olt::operations {

// The cells of a grid's cursor row that the maintenance actions read: column 0
// F/S/P, column 1 ONT number, column 2 serial number (empty where the grid has
// no such column).
struct SelectedOnt
{
    QString fsp;
    QString ontId;
    QString serial;

    // Frame/slot is the text before the last "/", the port the text after it;
    // nothing else is parsed (0/11/15 gives 0/11 and 15).
    QString frameSlot() const;
    QString port() const;
    // Every "/" replaced by a blank, as the display commands want it.
    static QString spaced(const QString &text);
};

} // namespace olt::operations

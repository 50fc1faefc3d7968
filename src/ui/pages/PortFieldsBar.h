#pragma once

#include "base/PortAddress.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace olt::ui {

// The frame field and the slot and port choices of a tab, named `prefix` +
// Frame/Slot/Port.
struct PortFieldsBar
{
    PortFieldsBar(QHBoxLayout &bar, const QString &prefix);

    base::PortAddress read() const;
    void set(const base::PortAddress &address);

    QLineEdit *frame;
    QComboBox *slot;
    QComboBox *port;
};

} // namespace olt::ui

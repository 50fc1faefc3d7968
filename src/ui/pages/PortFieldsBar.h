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
    void setFrame(const QString &text);
    void setSlot(const QString &text);
    void setPort(const QString &text);

    QLineEdit *frame;
    QComboBox *slot;
    QComboBox *port;
};

} // namespace olt::ui

/*
 * Builds a tab's frame field, slot combo and port combo into the caller's layout, each after its
 * label. It converts between them and a base::PortAddress.
 */
#include "ui/pages/PortFieldsBar.h"

#include "ui/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace olt::ui {

PortFieldsBar::PortFieldsBar(QHBoxLayout &bar, const QString &prefix)
{
    bar.addWidget(new QLabel(QStringLiteral("机框：")));
    frame = lineEdit(prefix + QStringLiteral("Frame"), QStringLiteral("0"));
    bar.addWidget(frame);
    bar.addWidget(new QLabel(QStringLiteral("业务板：")));
    slot = comboBox(prefix + QStringLiteral("Slot"), slotEntries(), true);
    bar.addWidget(slot);
    bar.addWidget(new QLabel(QStringLiteral("端口：")));
    port = comboBox(prefix + QStringLiteral("Port"), portEntries(), true);
    bar.addWidget(port);
}

// Returns the texts exactly as shown, with no check, so an empty frame field gives an empty frame.
base::PortAddress PortFieldsBar::read() const
{
    return {frame->text(), slot->currentText(), port->currentText()};
}

// The frame is set as text, while slot and port go through setComboValue.
void PortFieldsBar::set(const base::PortAddress &address)
{
    frame->setText(address.frame);
    setComboValue(*slot, address.slot);
    setComboValue(*port, address.port);
}

} // namespace olt::ui

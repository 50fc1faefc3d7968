/*
 * Builds the ONT flash tab: frame, slot and port fields, line and service profile fields, and one
 * batch-registration button. On click it reads all five fields as typed and passes them to
 * confirmAllOnts.
 */
#include "ui/pages/OntFlashTab.h"

#include "provisioning/BatchRegistration.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

OntFlashTab::OntFlashTab(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("ontFlashTab"));
    // Row 0 holds the port address, and row 1 holds the two profiles with the button in column 5,
    // leaving column 4 empty under the port label.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("机框：")), 0, 0);
    m_frame = lineEdit(QStringLiteral("flashFrame"), QStringLiteral("0"));
    grid->addWidget(m_frame, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务板：")), 0, 2);
    m_slot = lineEdit(QStringLiteral("flashSlot"), QStringLiteral("1"));
    grid->addWidget(m_slot, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("端口：")), 0, 4);
    m_port = lineEdit(QStringLiteral("flashPort"), QStringLiteral("0"));
    grid->addWidget(m_port, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("线路模板：")), 1, 0);
    m_lineProfile = lineEdit(QStringLiteral("flashLineProfile"));
    grid->addWidget(m_lineProfile, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务模板：")), 1, 2);
    m_serviceProfile = lineEdit(QStringLiteral("flashServiceProfile"));
    grid->addWidget(m_serviceProfile, 1, 3);
    auto *confirmAll = pushButton(QStringLiteral("flashConfirmAll"), QStringLiteral("批量注册"));
    grid->addWidget(confirmAll, 1, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    // The texts go over unchecked, so an empty field reaches confirmAllOnts as an empty string.
    available.wire(confirmAll, [this, &ops] {
        provisioning::ConfirmAllInput in;
        in.address = {m_frame->text(), m_slot->text(), m_port->text()};
        in.lineProfile = m_lineProfile->text();
        in.serviceProfile = m_serviceProfile->text();
        provisioning::confirmAllOnts(ops, in);
    });
}

} // namespace olt::ui

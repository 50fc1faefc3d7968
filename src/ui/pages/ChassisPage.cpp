/*
 * Wraps the chassis view in a page without margins; layOut later sets 15-pixel left and right
 * margins.
 */
#include "ui/pages/ChassisPage.h"

#include "ui/ChassisView.h"

#include <QVBoxLayout>

namespace olt::ui {

ChassisPage::ChassisPage()
{
    setObjectName(QStringLiteral("chassisPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chassis = new ChassisView;
    layout->addWidget(m_chassis);
}

void ChassisPage::layOut()
{
    layout()->setContentsMargins(15, 0, 15, 0);
}

} // namespace olt::ui

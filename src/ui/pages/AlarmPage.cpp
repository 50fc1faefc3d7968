/*
 * Builds the alarm page: a text pane above a query button and a clear button, each handed to
 * Availability, which ties it to a maintenance call on the shared operation context.
 */
#include "ui/pages/AlarmPage.h"

#include "maintenance/FixedQueries.h"
#include "maintenance/SystemOperations.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

using namespace maintenance;

AlarmPage::AlarmPage(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("alarmPage"));
    auto *group = groupBox(QStringLiteral("alarmGroup"), QStringLiteral("报警状态"));
    auto *layout = new QVBoxLayout(group);
    m_pane = textPane(QStringLiteral("alarmPane"));
    layout->addWidget(m_pane, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *query = pushButton(QStringLiteral("alarmQuery"), QStringLiteral("查询"));
    auto *clear = pushButton(QStringLiteral("alarmClear"), QStringLiteral("清除"));
    buttons->addWidget(query);
    buttons->addWidget(clear);
    layout->addLayout(buttons);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);
    // The lambdas hold a reference to ops, so the context must outlive the page.
    available.wire(query, [&ops] { runFixedQuery(ops, FixedQuery::ActiveAlarms); });
    available.wire(clear, [&ops] { runSystemOperation(ops, SystemOperation::ClearAlarms); });
}

} // namespace olt::ui

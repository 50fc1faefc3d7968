/*
 * Builds the query page: a combo of function queries with a run button, six fixed-query buttons
 * and a text pane, with each button wired through Availability to a maintenance call. The handlers
 * capture ops and view by reference, so both must outlive the page.
 */
#include "ui/pages/QueryPage.h"

#include "maintenance/FixedQueries.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/UplinkQueries.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

using namespace maintenance;

QueryPage::QueryPage(base::OpContext &ops, Availability &available, IMaintenanceView &view)
{
    setObjectName(QStringLiteral("queryPage"));
    auto *group = groupBox(QStringLiteral("queryGroup"), QStringLiteral("查询功能"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("功能查询：")));
    m_function = comboBox(QStringLiteral("queryFunction"), functionQueryEntries(), false);
    bar->addWidget(m_function, 1);
    auto *run = pushButton(QStringLiteral("queryFunctionRun"), QStringLiteral("查询"));
    bar->addWidget(run);
    auto *buttons = new QHBoxLayout;
    struct Fixed
    {
        const char *name;
        const char *caption;
    };
    // Buttons are created in this order and wired below by position, indices 0 to 5, so reordering
    // entries changes which query a caption runs.
    const Fixed fixed[] = {
        {"queryGlobal", "查询全局信息"}, {"queryBoards", "查询所有单板"},
        {"queryArp", "查询所有ARP"},     {"queryPortState", "查询端口状态"},
        {"queryRogue", "查询流氓ONT"},   {"queryVersion", "查询设备版本"},
    };
    QList<QPushButton *> fixedButtons;
    for (const Fixed &entry : fixed) {
        fixedButtons << pushButton(QString::fromLatin1(entry.name),
                                   QString::fromUtf8(entry.caption));
        buttons->addWidget(fixedButtons.last());
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    m_pane = textPane(QStringLiteral("queryPane"));
    layout->addWidget(m_pane, 1);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);

    // The combo's current index at click time is passed as is to runFunctionQuery.
    available.wire(
        run, [this, &ops, &view] { runFunctionQuery(ops, view, m_function->currentIndex()); });
    // The first three buttons map one-to-one onto these three queries, and each lambda captures
    // its query by value.
    const FixedQuery queries[] = {FixedQuery::GlobalStatistics, FixedQuery::Boards,
                                  FixedQuery::Arp};
    for (int i = 0; i < 3; ++i) {
        const FixedQuery query = queries[i];
        available.wire(fixedButtons.at(i), [&ops, query] { runFixedQuery(ops, query); });
    }
    // The uplink group's port state covers the two uplink ports; this one
    // covers every port of the board the operator names.
    available.wire(fixedButtons.at(3), [&ops] { runUplinkQuery(ops, UplinkQuery::PortStateAll); });
    // The rogue-ONT and version buttons are wired one by one, after the port-state button at index
    // 3.
    available.wire(fixedButtons.at(4), [&ops] { runFixedQuery(ops, FixedQuery::RogueOnts); });
    available.wire(fixedButtons.at(5), [&ops] { runFixedQuery(ops, FixedQuery::SystemVersion); });
}

} // namespace olt::ui

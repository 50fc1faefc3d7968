/*
 * Builds the ONT discovery tab. It offers port-state and port auto-find queries on the typed port,
 * a query over all auto-found ONTs that goes through the connector with retries, and the
 * auto-found grid over a model the caller owns. The grid's right-click menu registers the cursor
 * row through OMCI or SNMP and exports the rows as CSV, plus XLSX when that format is available.
 * Every button and menu item is handed to Availability.
 */
#include "ui/pages/OntFindTab.h"

#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/Shapes.h"
#include "replies/XlsxExport.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"
#include "ui/pages/OntTabSupport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using namespace maintenance;

} // namespace

// m_grid gets &model, so the grid shows the caller's model instead of creating its own; *this owns
// the grid's menu.
OntFindTab::OntFindTab(base::OpContext &ops, Availability &available,
                       connection::IConnector &connector, provisioning::RegistrationFlows &flows,
                       CsvExportDeps csv, replies::GridModel &model)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontFind"))
    , m_grid(replies::autoFoundColumns(), QStringLiteral("autoFoundGrid"),
             QStringLiteral("ONT发现"), QStringLiteral("autoFoundMenu"), *this, &model)
{
    setObjectName(QStringLiteral("ontFindTab"));
    auto *portState = pushButton(QStringLiteral("ontFindPortState"), QStringLiteral("端口状态"));
    auto *portQuery = pushButton(QStringLiteral("ontFindPortQuery"), QStringLiteral("查询"));
    auto *allQuery = pushButton(QStringLiteral("ontFindAllQuery"), QStringLiteral("查询"));
    m_bar->addWidget(portState);
    m_bar->addWidget(portQuery);
    m_bar->addSpacing(24);
    m_bar->addWidget(new QLabel(QStringLiteral("查看所有ONT设备自动发现：")));
    m_bar->addWidget(allQuery);
    m_bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addWidget(&m_grid.incompleteNote());
    layout->addWidget(&m_grid.view());

    // Turns the cursor row into an AutoFoundRow: cell 1 is the port and cell 2 the identity. With
    // no cursor row, value() yields empty strings, so every field stays empty.
    const auto selected = [this] {
        const QStringList cells = m_grid.selectedRow();
        replies::AutoFoundRow row;
        row.fsp = cells.value(1);
        // The grid shows the SN, or the MAC of a terminal without one.
        const QString identity = cells.value(2);
        (provisioning::isMacAddress(identity) ? row.mac : row.serial) = identity;
        return row;
    };
    QMenu &menu = m_grid.menu();
    // selected() runs when the item is triggered, so registration takes the row under the cursor
    // at that moment.
    connect(addItem(available, menu, "autoFoundRegisterOmci", "ONT注册(OMCI)"), &QAction::triggered,
            this, [&flows, selected] { flows.registerOnt(selected()); });
    connect(addItem(available, menu, "autoFoundRegisterSnmp", "ONU注册(SNMP)"), &QAction::triggered,
            this, [&flows, selected] { flows.registerOnu(selected()); });
    // The export actions are handed to Availability like the register items, so it governs them
    // too.
    available.set(m_grid.addCsvExport(QStringLiteral("autoFoundExportCsv"),
                                      QStringLiteral("ONT自动发现.csv"), csv.picker, csv.questions,
                                      csv.hold));
    // CSV export is always added; XLSX only when replies::xlsxAvailable() says it can be written.
    if (replies::xlsxAvailable())
        available.set(m_grid.addXlsxExport(QStringLiteral("autoFoundExportXlsx"),
                                           QStringLiteral("ONT自动发现.xlsx"), csv.picker,
                                           csv.questions, csv.hold));
    // Called after the menu is complete, so every later fill of the model refits the columns.
    m_grid.fitColumnsAfterFill();

    available.wire(portState, [this, &ops] {
        // Port-level queries pass an empty ONT part, since only frame/slot/port matter here.
        runFieldQuery(ops, FieldQuery::PonPortState, {m_fields.read(), {}});
    });
    available.wire(portQuery, [this, &ops] {
        runFieldQuery(ops, FieldQuery::PortAutoFind, {m_fields.read(), {}});
    });
    // This query ignores the port fields and goes through the connector with retries.
    available.wire(allQuery, [&ops, &connector] { queryAutoFoundRetrying(ops, connector); });
}

} // namespace olt::ui

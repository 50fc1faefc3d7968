/*
 * Builds the ONT version tab: three port fields, one refresh button per kScopes entry, and a grid
 * given a GridModel supplied by the caller. Each scope button reads the fields at click time and
 * calls refreshOntVersions with its ListScope, and the grid's menu entry calls
 * querySelectedVersion through view. CSV export is always added, but XLSX export only when
 * replies::xlsxAvailable() is true, and both actions go to available.set.
 */
#include "ui/pages/OntVersionTab.h"

#include "maintenance/ListRefreshes.h"
#include "replies/XlsxExport.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"
#include "ui/pages/OntTabSupport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using namespace maintenance;

} // namespace

// The grid receives the caller's model by address; ops and view are kept by reference in the
// handlers and must outlive the tab.
OntVersionTab::OntVersionTab(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                             CsvExportDeps csv, replies::GridModel &model)
    : m_grid(replies::ontVersionColumns(), QStringLiteral("ontVersionGrid"),
             QStringLiteral("ONT版本"), QStringLiteral("ontVersionMenu"), *this, &model)
{
    setObjectName(QStringLiteral("ontVersionTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("机框：")));
    m_frame = lineEdit(QStringLiteral("ontVersionFrame"), QStringLiteral("0"));
    bar->addWidget(m_frame);
    bar->addWidget(new QLabel(QStringLiteral("业务板：")));
    m_slot = lineEdit(QStringLiteral("ontVersionSlot"), QStringLiteral("1"));
    bar->addWidget(m_slot);
    bar->addWidget(new QLabel(QStringLiteral("端口：")));
    m_port = lineEdit(QStringLiteral("ontVersionPort"), QStringLiteral("0"));
    bar->addWidget(m_port);
    // Each handler copies its scope and calls read() when clicked, so the refresh uses the fields
    // as typed then.
    for (const ScopeButton &entry : kScopes) {
        auto *button = pushButton(QStringLiteral("ontVersion") + QString::fromLatin1(entry.suffix),
                                  QString::fromUtf8(entry.caption));
        bar->addWidget(button);
        const ListScope scope = entry.scope;
        available.wire(
            button, [this, &ops, &view, scope] { refreshOntVersions(ops, view, scope, read()); });
    }
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // The grid's incompleteNote sits between the bar and the view.
    layout->addWidget(&m_grid.incompleteNote());
    layout->addWidget(&m_grid.view());
    connect(addItem(available, m_grid.menu(), "ontVersionShowInfo", "查看ONT版本信息"),
            &QAction::triggered, this, [&ops, &view] { querySelectedVersion(ops, view); });
    // The CSV export also receives csv.hold, which is passed on to the XLSX export as well.
    available.set(m_grid.addCsvExport(QStringLiteral("ontVersionExportCsv"),
                                      QStringLiteral("ONT版本.csv"), csv.picker, csv.questions,
                                      csv.hold));
    // Checked once at construction, so without XLSX support this tab never gets the XLSX export
    // action.
    if (replies::xlsxAvailable())
        available.set(m_grid.addXlsxExport(QStringLiteral("ontVersionExportXlsx"),
                                           QStringLiteral("ONT版本.xlsx"), csv.picker,
                                           csv.questions, csv.hold));
}

// Aggregate order is frame, slot, port; with the defaults this gives {"0", "1", "0"}.
base::PortAddress OntVersionTab::read() const
{
    return {m_frame->text(), m_slot->text(), m_port->text()};
}

QString OntVersionTab::frame() const
{
    return m_frame->text();
}

// Writes all three fields from one address and starts no refresh.
void OntVersionTab::set(const base::PortAddress &address)
{
    m_frame->setText(address.frame);
    m_slot->setText(address.slot);
    m_port->setText(address.port);
}

} // namespace olt::ui

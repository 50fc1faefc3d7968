/*
 * Gives maintenance operations a narrow view of the main window. They can read the cursor rows of
 * the ONT list and the ONT version grid as SelectedOnt values, clear the console, those grids and
 * the query output pane, set the registration description and switch to the chassis tab. Each
 * window has one adapter, created on first use as a direct child that is found again by its object
 * name.
 */
#include "ui/MaintenanceViewAdapter.h"

#include "replies/GridModel.h"
#include "ui/MainWindow.h"


namespace olt::ui {

namespace {

const QString kName = QStringLiteral("maintenanceViewAdapter");

// An empty row or an empty first cell gives nullopt. Cells 0, 1 and 2 become fsp, ontId and
// serial, and a missing cell reads as empty; for example {"0/1/2","5"} with a serial yields an
// empty serial.
std::optional<operations::SelectedOnt> rowOf(const QStringList &cells, bool withSerial)
{
    if (cells.isEmpty() || cells.value(0).isEmpty())
        return std::nullopt;
    operations::SelectedOnt row;
    row.fsp = cells.value(0);
    row.ontId = cells.value(1);
    if (withSerial)
        row.serial = cells.value(2);
    return row;
}

} // namespace

MaintenanceViewAdapter::MaintenanceViewAdapter(MainWindow &window) : QObject(&window), m_window(window)
{
    setObjectName(kName);
}

MaintenanceViewAdapter &MaintenanceViewAdapter::of(MainWindow &window)
{
    // Looking up direct children by object name returns the same adapter on every later call.
    if (auto *existing = window.findChild<MaintenanceViewAdapter *>(kName, Qt::FindDirectChildrenOnly))
        return *existing;
    return *new MaintenanceViewAdapter(window);
}

std::optional<operations::SelectedOnt> MaintenanceViewAdapter::selectedOnt() const
{
    return rowOf(m_window.selectedRow(MainWindow::Grid::OntList), true);
}

std::optional<operations::SelectedOnt> MaintenanceViewAdapter::selectedOntVersion() const
{
    return rowOf(m_window.selectedRow(MainWindow::Grid::OntVersion), false);
}

void MaintenanceViewAdapter::clearConsole()
{
    m_window.clearConsole();
}

void MaintenanceViewAdapter::clearOntList()
{
    m_window.grid(MainWindow::Grid::OntList).clear();
}

void MaintenanceViewAdapter::clearOntVersions()
{
    m_window.grid(MainWindow::Grid::OntVersion).clear();
}

void MaintenanceViewAdapter::clearQueryOutput()
{
    m_window.setPane(replies::Pane::QueryOutput, {});
}

void MaintenanceViewAdapter::setRegistrationDescription(const QString &text)
{
    m_window.setText(QStringLiteral("regDescription"), text);
}

void MaintenanceViewAdapter::showChassisPage()
{
    m_window.selectPage(MainWindow::ChassisPage);
}

} // namespace olt::ui

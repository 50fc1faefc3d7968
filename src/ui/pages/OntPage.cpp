/*
 * Assembles the ONT page as a tab widget of eight tabs over one Session, and is where replies and
 * maintenance flows reach the ONT widgets. gridOf maps a listing to its grid, pane maps a reply
 * pane to a text pane, and queryFields hands the session the field texts it builds reply markers
 * from. selectedOnt and selectedOntVersion turn a cursor row into a SelectedOnt. The page also
 * puts an optical-power item at the top of both list menus and forwards the session's listing
 * progress and completeness to the matching grid's note.
 */
#include "ui/pages/OntPage.h"

#include "app/Session.h"
#include "connection/OltLink.h"
#include "replies/GridModel.h"
#include "ui/Availability.h"
#include "ui/pages/ConsolePanel.h"
#include "ui/pages/CsvExportDeps.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/OntDetailTab.h"
#include "ui/pages/OntFindTab.h"
#include "ui/pages/OntFlashTab.h"
#include "ui/pages/OntListTab.h"
#include "ui/pages/OntLookupTab.h"
#include "ui/pages/OntTabSupport.h"
#include "ui/pages/OntVersionTab.h"
#include "ui/pages/OpticalTab.h"
#include "ui/pages/RegistrationTab.h"

#include <QAction>
#include <QMenu>

namespace olt::ui {

namespace {

// Returns nothing when there is no cursor row or its first cell is empty. Otherwise cells {A, B,
// C} give fsp A and ontId B, and also serial C when withSerial is set.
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

// The console and session are kept by reference, and both callbacks are moved in for the
// forwarding methods below.
OntPage::OntPage(Deps deps)
    : m_session(deps.session)
    , m_console(deps.console)
    , m_clearQueryOutput(std::move(deps.clearQueryOutput))
    , m_showChassisPage(std::move(deps.showChassisPage))
{
    setObjectName(QStringLiteral("ontTabs"));
    app::Session &session = deps.session;
    base::OpContext &ops = session.ops();
    // One picker, question asker and modal hold are shared by every tab that exports.
    const CsvExportDeps csv{deps.csvPicker, ops.questions, ops.hold};
    m_registration = new RegistrationTab(session, deps.available, *this, deps.console);
    // *this goes in as the maintenance view, so list actions reach selectedOnt and the clear
    // methods of this page.
    m_list = new OntListTab(ops, deps.available, *this, session.deletion(), csv, session.ontList());
    m_detail = new OntDetailTab(ops, deps.available, session.deletion());
    m_find = new OntFindTab(ops, deps.available, session.link(), session.registrationFlows(), csv,
                            session.autoFound());
    m_lookup = new OntLookupTab(ops, deps.available);
    m_version = new OntVersionTab(ops, deps.available, *this, csv, session.ontVersions());
    m_flash = new OntFlashTab(ops, deps.available);
    m_optical = new OpticalTab(session, deps.available, csv);
    // Tab order is set here, apart from construction order: registration is built first but shown
    // fifth.
    addTab(m_list, QStringLiteral("ONT 列表"));
    addTab(m_detail, QStringLiteral("ONT 详细"));
    addTab(m_find, QStringLiteral("ONT 发现"));
    addTab(m_lookup, QStringLiteral("ONT 查询"));
    addTab(m_registration, QStringLiteral("ONT 注册"));
    addTab(m_version, QStringLiteral("ONT 版本"));
    addTab(m_flash, QStringLiteral("ONT 刷机"));
    addTab(m_optical, QStringLiteral("ONT 光功率"));

    // "查看光功率" on both lists: the optical tab with that ONT's port read.
    const struct
    {
        GridTable &grid;
        const char *name;
        int fspColumn;
    } lists[] = {{m_list->grid(), "ontListOptical", 0}, {m_find->grid(), "autoFoundOptical", 1}};
    for (const auto &list : lists) {
        GridTable *grid = &list.grid;
        const int column = list.fspColumn;
        QMenu &menu = grid->menu();
        // Taken before the new item is added; on an empty menu it is nullptr, and insertAction
        // then appends.
        QAction *first = menu.actions().value(0);
        QAction *action = addItem(deps.available, menu, list.name, "查看光功率");
        // First in the menu, where the operator chasing a subscriber looks.
        menu.removeAction(action);
        // addItem appends, so the item is moved in front of what was first.
        menu.insertAction(first, action);
        connect(action, &QAction::triggered, this, [this, grid, column] {
            const QString fsp = grid->selectedRow().value(column);
            // With no cursor row the item does nothing and the tab stays put.
            if (fsp.isEmpty())
                return;
            // Switches to the optical tab first, then starts the read of that port.
            setCurrentWidget(m_optical);
            m_optical->readPort(fsp);
        });
    }

    // The reply markers are built from the texts of this page's query fields.
    session.setQueryFieldSource([this] { return queryFields(); });
    // Progress and completeness arrive per listing, and gridOf picks the grid whose note changes.
    connect(
        &session, &app::Session::listingProgress, this,
        [this](replies::Listing listing, int onts) { gridOf(listing).setListingProgress(onts); });
    connect(&session, &app::Session::listingMarked, this,
            [this](replies::Listing listing, bool complete) {
                gridOf(listing).setListingComplete(complete);
            });
}

// Optical, and any value outside the cases, falls through to the optical tab's grid.
GridTable &OntPage::gridOf(replies::Listing listing) const
{
    switch (listing) {
    case replies::Listing::OntList:
        return ontList();
    case replies::Listing::AutoFound:
        return autoFound();
    case replies::Listing::OntVersions:
        return ontVersions();
    case replies::Listing::Optical:
        break;
    }
    return m_optical->grid();
}

OntPage::~OntPage()
{
    // Drops the source whose lambda captures this, so the session cannot call into a destroyed
    // page.
    m_session.setQueryFieldSource({});
}

GridTable &OntPage::ontList() const
{
    return m_list->grid();
}

GridTable &OntPage::autoFound() const
{
    return m_find->grid();
}

GridTable &OntPage::ontVersions() const
{
    return m_version->grid();
}

// Returns nullptr for every pane this page does not hold; callers must check.
QPlainTextEdit *OntPage::pane(replies::Pane pane) const
{
    switch (pane) {
    case replies::Pane::OntDetail:
        return &m_detail->pane();
    case replies::Pane::OntQuery:
        return &m_lookup->pane();
    case replies::Pane::RegistrationOutput:
        return &m_registration->pane();
    default:
        break;
    }
    return nullptr;
}

// A snapshot of the texts at call time: port fields of the list and detail tabs, the detail ONT
// number and only the version tab's frame.
replies::QueryFields OntPage::queryFields() const
{
    replies::QueryFields fields;
    const base::PortAddress list = m_list->fields().read();
    fields.listFrame = list.frame;
    fields.listSlot = list.slot;
    fields.listPort = list.port;
    const base::PortAddress detail = m_detail->fields().read();
    fields.detailFrame = detail.frame;
    fields.detailSlot = detail.slot;
    fields.detailPort = detail.port;
    fields.detailOnt = m_detail->ontNumber();
    fields.versionFrame = m_version->frame();
    return fields;
}

// Four port bars take the port, the version tab takes it through its own setter, and registration
// also receives its defaults.
void OntPage::setDefaults(const base::PortAddress &port,
                          const app::RegistrationDefaults &registration)
{
    for (PortFieldsBar *bar :
         {&m_list->fields(), &m_detail->fields(), &m_find->fields(), &m_optical->fields()})
        bar->set(port);
    m_version->set(port);
    m_registration->setDefaults(port, registration);
}

// The ONT list carries a serial in cell 2, so the result includes it.
std::optional<operations::SelectedOnt> OntPage::selectedOnt() const
{
    return rowOf(ontList().selectedRow(), true);
}

std::optional<operations::SelectedOnt> OntPage::selectedOntVersion() const
{
    // Only port and ONT number come from the version grid; cell 2 is not read as a serial.
    return rowOf(ontVersions().selectedRow(), false);
}

void OntPage::clearConsole()
{
    m_console.clear();
}

void OntPage::clearOntList()
{
    ontList().model().clear();
}

void OntPage::clearOntVersions()
{
    ontVersions().model().clear();
}

void OntPage::clearQueryOutput()
{
    // Forwards to the Deps callback; an empty std::function throws std::bad_function_call here.
    m_clearQueryOutput();
}

void OntPage::setRegistrationDescription(const QString &text)
{
    m_registration->setDescription(text);
}

void OntPage::showChassisPage()
{
    // Forwards to the Deps callback, with the same rule that it must not be empty.
    m_showChassisPage();
}

} // namespace olt::ui

/*
 * Builds the registration, deletion, automatic registration and follow-up flows on the main
 * window's shared services and the adapter, then ties the window's menus, buttons, switches and
 * link events to them. The constructor does all of this once: it hands the follow-ups to the
 * window, relays connection and cycle events to them, and runs each wire step. Every connection
 * uses this object as its context, and this object is a child of the window, so both end when the
 * window does.
 */
#include "ui/RegistrationWiring.h"

#include "connection/OltLink.h"
#include "ui/AutoRegistrationWindow.h"
#include "ui/MainWindow.h"
#include "ui/OntMenu.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace olt::ui {

namespace {

// ontSubMenu matches this against the visible menu text, so any other wiring must use exactly the
// same title to share the sub-menu.
const QString kDeleteMenuTitle = QStringLiteral("删除ONT");

} // namespace

// Members are constructed in declaration order, and m_flows, m_auto and m_followUps receive
// m_adapter, which is declared before them.
RegistrationWiring::RegistrationWiring(MainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_consoleOps{window.ops().settings, window.ops().log, window.ops().questions, window.link(),
                   window.ops().clock}
    , m_adapter(window)
    , m_flows(window.ops(), window.registration(), m_adapter)
    , m_deletion(window.ops(), window.registration())
    , m_auto(m_consoleOps, window.link(), m_adapter, window.autoRegistrationTimer())
    , m_followUps(m_consoleOps, window.registration(), m_adapter)
{
    setObjectName(QStringLiteral("registrationWiring"));
    // Gives the window a pointer to the follow-ups, which live as long as this child object.
    m_window.setFollowUps(&m_followUps);
    // Connecting and disconnecting both report the same change to the follow-ups.
    connect(&window.link(), &connection::OltLink::connected, this,
            [this] { m_followUps.connectionChanged(); });
    connect(&window.link(), &connection::OltLink::disconnected, this,
            [this] { m_followUps.connectionChanged(); });
    connect(&m_auto, &provisioning::AutoRegistration::cycleStarting, this,
            [this] { m_followUps.autoRegistrationCycle(); });
    wireAutoFoundMenu();
    wireForm();
    wireAutomatic();
    wireDeletion();
}

provisioning::AutoFoundSelection RegistrationWiring::selectedAutoFound() const
{
    const QStringList row = m_window.selectedRow(MainWindow::Grid::AutoFound);
    // Columns 1 and 2 of the chosen row; QStringList::value returns empty strings when the row has
    // fewer columns.
    return {row.value(1), row.value(2)};
}

void RegistrationWiring::wireAutoFoundMenu()
{
    const QString omci = QStringLiteral("autoFoundRegisterOmci");
    const QString snmp = QStringLiteral("autoFoundRegisterSnmp");
    connect(m_window.find<QAction>(omci), &QAction::triggered, this,
            [this] { m_flows.registerOnt(selectedAutoFound()); });
    connect(m_window.find<QAction>(snmp), &QAction::triggered, this,
            [this] { m_flows.registerOnu(selectedAutoFound()); });
    // The actions are marked available only after their handlers are connected.
    m_window.setOperationAvailable(omci);
    m_window.setOperationAvailable(snmp);
}

void RegistrationWiring::wireForm()
{
    m_window.wireButton(QStringLiteral("regRegister"), [this] {
        // Unlike registrationFields, this form reads the serial and description and leaves out the
        // outer VLAN and increment.
        provisioning::RegistrationForm form;
        form.frame = m_window.text(QStringLiteral("regFrame"));
        form.slot = m_window.text(QStringLiteral("regSlot"));
        form.port = m_window.text(QStringLiteral("regPort"));
        form.identity = m_window.text(QStringLiteral("regSerial"));
        form.description = m_window.text(QStringLiteral("regDescription"));
        form.serviceVlan = m_window.text(QStringLiteral("regServiceVlan"));
        m_flows.registerFromForm(form);
    });
}

void RegistrationWiring::wireAutomatic()
{
    // Only the operator's own gestures count: start-up and the flows tick
    // these boxes and fill the period field without running the handlers
    // (clicked and textEdited are not emitted for changes made in code).
    auto *autoBox = m_window.find<QCheckBox>(QStringLiteral("autoRegSwitch"));
    connect(autoBox, &QCheckBox::clicked, this, [this](bool on) {
        // Ticking the box starts automatic registration with the period field's current text;
        // unticking it stops it.
        if (on)
            m_auto.switchOn(m_window.text(QStringLiteral("autoPeriod")));
        else
            m_auto.switchOff();
    });
    connect(m_window.find<QCheckBox>(QStringLiteral("iptvSwitch")), &QCheckBox::clicked, this,
            [this](bool on) { m_auto.iptvChanged(on); });
    connect(m_window.find<QCheckBox>(QStringLiteral("autoRelocateSwitch")), &QCheckBox::clicked,
            this, [this](bool on) { m_auto.relocationChanged(on); });
    connect(m_window.find<QLineEdit>(QStringLiteral("autoPeriod")), &QLineEdit::textEdited, this,
            [this](const QString &text) { m_auto.periodChanged(text); });
    // The test button runs a cycle directly, not through the switch.
    m_window.wireButton(QStringLiteral("autoTest"), [this] { m_auto.runCycle(); });
    for (const char *name : {"autoRegSwitch", "iptvSwitch", "autoRelocateSwitch", "autoPeriod"})
        m_window.setOperationAvailable(QString::fromLatin1(name));

    // A dialog is wired each time the window reports that one has opened.
    connect(&m_window, &MainWindow::autoRegistrationWindowOpened, this,
            [this](AutoRegistrationWindow &dialog) { wireAutomaticWindow(dialog); });
}

void RegistrationWiring::wireAutomaticWindow(AutoRegistrationWindow &dialog)
{
    dialog.testButton()->setEnabled(true);
    connect(dialog.testButton(), &QPushButton::clicked, this, [this] { m_auto.runCycle(); });
    // Closing the window ends the automatic registration it started: the
    // switch goes off with everything that follows from it.
    connect(&dialog, &QObject::destroyed, this, [this] { m_auto.switchOff(); });
}

void RegistrationWiring::wireDeletion()
{
    // The per-port and per-board deletions join the same sub-menu.
    QMenu *sub = ontSubMenu(m_window.gridMenu(MainWindow::Grid::OntList), kDeleteMenuTitle,
                            QStringLiteral("ontMenuDelete"));
    QAction *selected = menuAction(&m_window, QStringLiteral("ontDeleteSelected"), QStringLiteral("删除选定ONT"));
    // The selected ONT's own deletion comes first in the sub-menu.
    sub->insertAction(sub->actions().value(0), selected);
    connect(selected, &QAction::triggered, this, [this] {
        const QStringList row = m_window.selectedRow(MainWindow::Grid::OntList);
        // Columns 0 to 2 of the selected ONT row; missing columns become empty strings.
        m_deletion.deleteSelected({row.value(0), row.value(1), row.value(2)});
    });
    m_window.setOperationAvailable(selected->objectName());

    m_window.wireButton(QStringLiteral("ontDetailDelete"), [this] {
        // Deletion from the detail pane uses the address typed in its fields, not the grid
        // selection.
        provisioning::OntAddress address;
        address.frame = m_window.text(QStringLiteral("ontDetailFrame"));
        address.slot = m_window.text(QStringLiteral("ontDetailSlot"));
        address.port = m_window.text(QStringLiteral("ontDetailPort"));
        address.ont = m_window.text(QStringLiteral("ontDetailOnt"));
        m_deletion.deleteByNumber(address);
    });
}

} // namespace olt::ui

/*
 * Builds the widgets of the ONT tabs and binds each button and menu item to a maintenance or
 * provisioning call. Every handler reads its tab's input fields when it runs, not when it is
 * connected, and hands them to free functions such as refreshOntList, runFieldQuery or modifyOnt
 * together with the shared OpContext. Buttons go through available.wire; menu actions go through
 * addItem, which passes them to available.set, as do the CSV export actions. The handlers keep
 * references to ops, view, deletion, flows and connector, so those objects must outlive the tabs.
 */
#include "ui/pages/OntTabs.h"

#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/ListRefreshes.h"
#include "maintenance/OntBulkActions.h"
#include "maintenance/OntLookup.h"
#include "maintenance/OntModification.h"
#include "maintenance/OntRowQueries.h"
#include "provisioning/BatchRegistration.h"
#include "provisioning/DeletionFlows.h"
#include "provisioning/RegistrationFlows.h"
#include "ui/Availability.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using namespace maintenance;

// One scope button: suffix completes the object name after the tab's prefix, caption is the UTF-8
// label, and scope is the ListScope the refresh receives.
struct ScopeButton
{
    const char *suffix;
    const char *caption;
    ListScope scope;
};
// Both the list tab and the version tab loop over this table, so its order is the left-to-right
// order of their buttons; for example, the first entry yields the object name ontListPortQuery on
// the list tab.
const ScopeButton kScopes[] = {
    {"PortQuery", "端口查询", ListScope::Port},
    {"BoardQuery", "板卡查询", ListScope::Board},
    {"ChassisQuery", "机框查询", ListScope::Frame},
};

// A menu item added to the menu and enabled; owned by the menu's owner.
QAction *addItem(Availability &available, QMenu &menu, const char *name, const char *text)
{
    // menuAction gets the menu's parent, not the menu itself; name is read as Latin-1 and text as
    // UTF-8, matching how callers write the two literals.
    QAction *action = menuAction(menu.parent(), QString::fromLatin1(name), QString::fromUtf8(text));
    menu.addAction(action);
    // Every menu item made here goes to available.set, the same call the CSV export actions go
    // through.
    available.set(action);
    return action;
}

// QMenu::addMenu only takes the title, so the object name is set on the returned submenu
// afterwards.
QMenu *addSubMenu(QMenu &menu, const QString &title, const QString &objectName)
{
    QMenu *sub = menu.addMenu(title);
    sub->setObjectName(objectName);
    return sub;
}

// The text goes through displayText before it is shown; the help buttons use this to write the
// tab's help back into its pane.
void setPaneText(QPlainTextEdit &pane, const QString &text)
{
    pane.setPlainText(displayText(text));
}

} // namespace

// ---- ONT 列表 ------------------------------------------------------------

OntListTab::OntListTab(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                       provisioning::DeletionFlows &deletion, CsvExportDeps csv)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontList"))
    , m_grid(replies::ontListColumns(), QStringLiteral("ontListGrid"), QStringLiteral("ONT"),
             QStringLiteral("ontListMenu"), *this)
{
    // Members initialise in declaration order, so m_bar exists before m_fields is built on *m_bar;
    // m_bar has to stay declared ahead of m_fields in the class.
    setObjectName(QStringLiteral("ontListTab"));
    // One button per kScopes entry; each handler reads the port fields only when clicked and
    // refreshes the list at that entry's scope through view.
    for (const ScopeButton &entry : kScopes) {
        auto *button = pushButton(QStringLiteral("ontList") + QString::fromLatin1(entry.suffix),
                                  QString::fromUtf8(entry.caption));
        m_bar->addWidget(button);
        // Copied out of entry so the lambda keeps the scope by value, while this, ops and view are
        // kept by reference.
        const ListScope scope = entry.scope;
        available.wire(button, [this, &ops, &view, scope] {
            refreshOntList(ops, view, scope, m_fields.read());
        });
    }
    // The stretch after the buttons keeps them packed at the left of the bar.
    m_bar->addStretch();
    // Building the layout with this installs it on the tab, and addLayout then takes ownership of
    // the bar created without a parent in the initialiser.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addWidget(&m_grid.view());
    // Fills m_grid.menu() with the delete, reset, restore, modify and query entries.
    buildMenu(ops, available, view, deletion);
    // The export action from addCsvExport goes to available.set; picker and questions come from
    // csv.
    available.set(m_grid.addCsvExport(QStringLiteral("ontListExportCsv"),
                                      QStringLiteral("ONT列表.csv"), csv.picker, csv.questions));
}

void OntListTab::buildMenu(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                           provisioning::DeletionFlows &deletion)
{
    // Entries below go into the grid's context menu, mostly inside submenus from addSubMenu;
    // entries added straight to menu come after those submenus.
    QMenu &menu = m_grid.menu();
    QMenu *remove = addSubMenu(menu, QStringLiteral("删除ONT"), QStringLiteral("ontMenuDelete"));
    // In this menu only the single delete reads the grid itself: it takes the first three cells of
    // the cursor row, and if selectedRow returns fewer cells, QStringList::value fills the missing
    // ones with empty strings.
    QObject::connect(addItem(available, *remove, "ontDeleteSelected", "删除选定ONT"),
                     &QAction::triggered, this, [this, &deletion] {
                         const QStringList row = m_grid.selectedRow();
                         deletion.deleteSelected({row.value(0), row.value(1), row.value(2)});
                     });

    // One bulk entry: the action tells runOntBulkAction what to do, and it receives that action
    // with ops and view.
    struct Bulk
    {
        const char *name;
        const char *text;
        OntBulkAction action;
    };
    // addBulk captures by reference but is only called inside buildMenu; the handler it connects
    // copies the action into which, because entry is a temporary that is gone after each call, and
    // keeps ops and view by reference.
    const auto addBulk = [&](QMenu *sub, const Bulk &entry) {
        const OntBulkAction which = entry.action;
        connect(addItem(available, *sub, entry.name, entry.text), &QAction::triggered, this,
                [&ops, &view, which] { runOntBulkAction(ops, view, which); });
    };
    // The port-wide and board-wide deletes sit in the same submenu as the single delete but go
    // through runOntBulkAction, not deletion.
    addBulk(remove, {"ontDeletePort", "删除选定端口所有ONT", OntBulkAction::DeletePort});
    addBulk(remove, {"ontDeleteBoard", "删除该业务板所有ONT", OntBulkAction::DeleteBoard});
    // The reset and restore submenus each offer the selected ONT, its port and its board, all
    // through runOntBulkAction.
    QMenu *reset = addSubMenu(menu, QStringLiteral("重启ONT"), QStringLiteral("ontMenuReset"));
    addBulk(reset, {"ontResetOne", "重启选定ONT", OntBulkAction::ResetOne});
    addBulk(reset, {"ontResetPort", "重启选定端口所有ONT", OntBulkAction::ResetPort});
    addBulk(reset, {"ontResetBoard", "重启该业务板所有ONT", OntBulkAction::ResetBoard});
    QMenu *restore =
        addSubMenu(menu, QStringLiteral("恢复ONT出厂设置"), QStringLiteral("ontMenuRestore"));
    addBulk(restore, {"ontRestoreOne", "恢复选定ONT", OntBulkAction::RestoreOne});
    addBulk(restore, {"ontRestorePort", "恢复选定端口所有ONT", OntBulkAction::RestorePort});
    addBulk(restore, {"ontRestoreBoard", "恢复该业务板所有ONT", OntBulkAction::RestoreBoard});

    struct Modify
    {
        const char *name;
        const char *text;
        OntAttribute attribute;
    };
    // Table order is menu order; each entry connects to modifyOnt with its attribute, for example
    // the Serial entry calls modifyOnt(ops, view, OntAttribute::Serial).
    const Modify modifications[] = {
        {"ontModifyLoid", "修改ONT逻辑标识(LOID)", OntAttribute::Loid},
        {"ontModifyDescription", "修改ONT备注", OntAttribute::Description},
        {"ontModifyServiceProfile", "修改ONT业务模板编号", OntAttribute::ServiceProfile},
        {"ontModifyPassword", "修改ONT密码(PASSWORD)", OntAttribute::Password},
        {"ontModifySerial", "修改ONT序列号(SN)", OntAttribute::Serial},
        {"ontModifyLineProfile", "修改ONT线路模板编号", OntAttribute::LineProfile},
    };
    QMenu *modify = addSubMenu(menu, QStringLiteral("修改ONT"), QStringLiteral("ontMenuModify"));
    for (const Modify &entry : modifications) {
        // Copied because the table is local to buildMenu and is gone once it returns, while the
        // handler lives on.
        const OntAttribute attribute = entry.attribute;
        connect(addItem(available, *modify, entry.name, entry.text), &QAction::triggered, this,
                [&ops, &view, attribute] { modifyOnt(ops, view, attribute); });
    }

    struct Query
    {
        const char *name;
        const char *text;
        OntRowQuery query;
    };
    // Takes the target by reference so an entry can go into a submenu or straight into menu; like
    // addBulk, it copies query out of the temporary entry.
    const auto addQuery = [&](QMenu &target, const Query &entry) {
        const OntRowQuery query = entry.query;
        connect(addItem(available, target, entry.name, entry.text), &QAction::triggered, this,
                [&ops, &view, query] { runOntRowQuery(ops, view, query); });
    };
    // The state and service-port submenus each offer ONT, port and board; the optical submenu
    // offers only ONT and port.
    QMenu *state = addSubMenu(menu, QStringLiteral("查看ONT状态"), QStringLiteral("ontMenuState"));
    addQuery(*state, {"ontInfoOne", "查看选定ONT状态", OntRowQuery::InfoOne});
    addQuery(*state, {"ontInfoPort", "查看选定端口所有ONT状态", OntRowQuery::InfoPort});
    addQuery(*state, {"ontInfoBoard", "查看该业务板所有ONT状态", OntRowQuery::InfoBoard});
    QMenu *index =
        addSubMenu(menu, QStringLiteral("查看ONT业务索引"), QStringLiteral("ontMenuServicePorts"));
    addQuery(*index, {"ontServicePortsOne", "查看选定ONT业务索引", OntRowQuery::ServicePortsOne});
    addQuery(*index,
             {"ontServicePortsPort", "查看选定端口所有ONT业务索引", OntRowQuery::ServicePortsPort});
    addQuery(*index, {"ontServicePortsBoard", "查看该业务板所有ONT业务索引",
                      OntRowQuery::ServicePortsBoard});
    QMenu *optical =
        addSubMenu(menu, QStringLiteral("查看ONT收光功率"), QStringLiteral("ontMenuOptical"));
    addQuery(*optical, {"ontOpticalOne", "查看选定ONT收光功率", OntRowQuery::OpticalOne});
    addQuery(*optical, {"ontOpticalPort", "查看选中端口所有ONT收光功率", OntRowQuery::OpticalPort});
    // These three queries sit at the top level of the menu, after the submenus.
    addQuery(menu, {"ontTraffic", "查看ONT实时流量", OntRowQuery::TrafficOne});
    addQuery(menu, {"ontRegisterInfo", "查看ONT的注册信息", OntRowQuery::RegisterInfo});
    addQuery(menu, {"ontPonPortInfo", "查看PON板的端口信息", OntRowQuery::PonPortInfo});
}

// ---- ONT 详细 ------------------------------------------------------------

OntDetailTab::OntDetailTab(base::OpContext &ops, Availability &available,
                           provisioning::DeletionFlows &deletion)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontDetail"))
{
    // As in the list tab, m_bar is declared before m_fields, so it exists when the fields bar is
    // built on it.
    setObjectName(QStringLiteral("ontDetailTab"));
    m_bar->addWidget(new QLabel(QStringLiteral("ONT编号：")));
    // The ONT number field starts at 0; readWithOnt puts its text into PortFields::ont for the
    // three queries and the delete.
    m_ont = lineEdit(QStringLiteral("ontDetailOnt"), QStringLiteral("0"));
    m_bar->addWidget(m_ont);
    struct Entry
    {
        const char *name;
        const char *caption;
        FieldQuery query;
    };
    // The three buttons in the first row each map to the FieldQuery that runFieldQuery carries
    // out.
    const Entry queries[] = {
        {"ontDetailQuery", "查询详细", FieldQuery::OntInfo},
        {"ontDetailRegQuery", "注册查询", FieldQuery::OntConfiguration},
        {"ontDetailIndexQuery", "查询索引", FieldQuery::OntServicePorts},
    };
    // Buttons are kept with their query here and wired at the end of the constructor, after the
    // layout is complete.
    QList<QPair<QPushButton *, FieldQuery>> queryButtons;
    for (const Entry &entry : queries) {
        auto *button =
            pushButton(QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption));
        m_bar->addWidget(button);
        queryButtons.append({button, entry.query});
    }
    m_bar->addStretch();
    // The second row holds the index field, the service-flow query, delete and help.
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("索引：")));
    m_index = lineEdit(QStringLiteral("ontDetailIndex"));
    bar2->addWidget(m_index);
    auto *serviceQuery =
        pushButton(QStringLiteral("ontDetailServiceQuery"), QStringLiteral("业务流查询"));
    bar2->addWidget(serviceQuery);
    auto *remove = pushButton(QStringLiteral("ontDetailDelete"), QStringLiteral("删除"));
    bar2->addWidget(remove);
    auto *help = pushButton(QStringLiteral("ontDetailHelp"), QStringLiteral("帮助"), true);
    bar2->addWidget(help);
    bar2->addStretch();
    // The pane starts with the help text, and the help button writes that text again through
    // setPaneText.
    m_pane = textPane(QStringLiteral("ontDetailPane"), help::kOntDetail);
    connect(help, &QPushButton::clicked, this, [this] { setPaneText(*m_pane, help::kOntDetail); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addLayout(bar2);
    layout->addWidget(m_pane);

    // query is copied into which, so each handler keeps its own FieldQuery.
    for (const auto &[button, query] : queryButtons) {
        const FieldQuery which = query;
        // readWithOnt runs at click time, so the query uses the F/S/P and ONT number as typed at
        // that moment.
        available.wire(button, [this, &ops, which] { runFieldQuery(ops, which, readWithOnt()); });
    }
    // The service-flow query takes only the index text; the F/S/P and ONT fields are not read.
    available.wire(serviceQuery, [this, &ops] { queryServiceFlow(ops, m_index->text()); });
    // Builds an OntAddress from the same F/S/P and ONT number the queries use; the strings reach
    // deleteByNumber as typed, with no check here.
    available.wire(remove, [this, &deletion] {
        const PortFields fields = readWithOnt();
        provisioning::OntAddress address;
        address.frame = fields.frame;
        address.slot = fields.slot;
        address.port = fields.port;
        address.ont = fields.ont;
        deletion.deleteByNumber(address);
    });
}

// m_fields.read supplies frame, slot and port; ont is then set from this tab's own field,
// replacing whatever read returned there.
PortFields OntDetailTab::readWithOnt() const
{
    PortFields fields = m_fields.read();
    fields.ont = m_ont->text();
    return fields;
}

QString OntDetailTab::ontNumber() const
{
    return m_ont->text();
}

// Only sets the text; no query runs until a button is clicked.
void OntDetailTab::setOntNumber(const QString &text)
{
    m_ont->setText(text);
}

// ---- ONT 发现 ------------------------------------------------------------

OntFindTab::OntFindTab(base::OpContext &ops, Availability &available,
                       connection::IConnector &connector, provisioning::RegistrationFlows &flows,
                       CsvExportDeps csv)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontFind"))
    , m_grid(replies::autoFoundColumns(), QStringLiteral("autoFoundGrid"),
             QStringLiteral("ONT发现"), QStringLiteral("autoFoundMenu"), *this)
{
    setObjectName(QStringLiteral("ontFindTab"));
    // portState and portQuery act on the F/S/P in m_fields, while allQuery reads none of the
    // fields.
    auto *portState = pushButton(QStringLiteral("ontFindPortState"), QStringLiteral("端口状态"));
    auto *portQuery = pushButton(QStringLiteral("ontFindPortQuery"), QStringLiteral("查询"));
    // It has the same caption as portQuery; the label added just before it and its object name
    // tell them apart.
    auto *allQuery = pushButton(QStringLiteral("ontFindAllQuery"), QStringLiteral("查询"));
    m_bar->addWidget(portState);
    m_bar->addWidget(portQuery);
    // A 24-pixel gap separates the per-port buttons from the all-device query.
    m_bar->addSpacing(24);
    m_bar->addWidget(new QLabel(QStringLiteral("查看所有ONT设备自动发现：")));
    m_bar->addWidget(allQuery);
    m_bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addWidget(&m_grid.view());

    // Reads the cursor row when called, not when built; cells 1 and 2 form the selection, and
    // missing cells come back as empty strings.
    const auto selected = [this]() -> provisioning::AutoFoundSelection {
        const QStringList row = m_grid.selectedRow();
        return {row.value(1), row.value(2)};
    };
    QMenu &menu = m_grid.menu();
    // Both register entries use the same selection, one calling registerOnt and one registerOnu;
    // selected is copied into each handler and carries this with it.
    connect(addItem(available, menu, "autoFoundRegisterOmci", "ONT注册(OMCI)"), &QAction::triggered,
            this, [&flows, selected] { flows.registerOnt(selected()); });
    connect(addItem(available, menu, "autoFoundRegisterSnmp", "ONU注册(SNMP)"), &QAction::triggered,
            this, [&flows, selected] { flows.registerOnu(selected()); });
    available.set(m_grid.addCsvExport(QStringLiteral("autoFoundExportCsv"),
                                      QStringLiteral("ONT自动发现.csv"), csv.picker,
                                      csv.questions));

    // Port state and per-port auto-find both call runFieldQuery with fields read at click time.
    available.wire(portState,
                   [this, &ops] { runFieldQuery(ops, FieldQuery::PonPortState, m_fields.read()); });
    available.wire(portQuery,
                   [this, &ops] { runFieldQuery(ops, FieldQuery::PortAutoFind, m_fields.read()); });
    // The all-device query also takes connector and reads none of the tab's fields; connector must
    // outlive the tab.
    available.wire(allQuery, [&ops, &connector] { queryAutoFoundRetrying(ops, connector); });
}

// ---- ONT 查询 ------------------------------------------------------------

OntLookupTab::OntLookupTab(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("ontLookupTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询类型：")));
    // The combo lists ontLookupEntries(), and the handler passes only currentIndex(), so lookUpOnt
    // gets the chosen entry's position, not its text; with an empty combo that position is -1.
    m_type = comboBox(QStringLiteral("ontLookupType"), ontLookupEntries(), false);
    bar->addWidget(m_type);
    bar->addWidget(new QLabel(QStringLiteral("参数：")));
    m_value = lineEdit(QStringLiteral("ontLookupValue"));
    // Stretch factor 1 gives the parameter field the spare width of the bar.
    bar->addWidget(m_value, 1);
    auto *query = pushButton(QStringLiteral("ontLookupQuery"), QStringLiteral("查询"));
    bar->addWidget(query);
    auto *help = pushButton(QStringLiteral("ontLookupHelp"), QStringLiteral("帮助"), true);
    bar->addWidget(help);
    // Same help-pane pattern as the detail tab, using help::kOntLookup.
    m_pane = textPane(QStringLiteral("ontLookupPane"), help::kOntLookup);
    connect(help, &QPushButton::clicked, this, [this] { setPaneText(*m_pane, help::kOntLookup); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_pane);
    // Type and parameter are read when the button is clicked.
    available.wire(query,
                   [this, &ops] { lookUpOnt(ops, m_type->currentIndex(), m_value->text()); });
}

// ---- ONT 版本 ------------------------------------------------------------

OntVersionTab::OntVersionTab(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                             CsvExportDeps csv)
    : m_grid(replies::ontVersionColumns(), QStringLiteral("ontVersionGrid"),
             QStringLiteral("ONT版本"), QStringLiteral("ontVersionMenu"), *this)
{
    setObjectName(QStringLiteral("ontVersionTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("机框：")));
    // Frame, slot and port start at 0, 1 and 0, the same defaults as the flash tab.
    m_frame = lineEdit(QStringLiteral("ontVersionFrame"), QStringLiteral("0"));
    bar->addWidget(m_frame);
    bar->addWidget(new QLabel(QStringLiteral("业务板：")));
    m_slot = lineEdit(QStringLiteral("ontVersionSlot"), QStringLiteral("1"));
    bar->addWidget(m_slot);
    bar->addWidget(new QLabel(QStringLiteral("端口：")));
    m_port = lineEdit(QStringLiteral("ontVersionPort"), QStringLiteral("0"));
    bar->addWidget(m_port);
    // Same scope loop as the list tab, except the handler reads this tab's own three fields
    // through read() and refreshes the version grid.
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
    layout->addWidget(&m_grid.view());
    // The grid's one menu entry queries the selected version row through view and reads no field
    // of this tab.
    connect(addItem(available, m_grid.menu(), "ontVersionShowInfo", "查看ONT版本信息"),
            &QAction::triggered, this, [&ops, &view] { querySelectedVersion(ops, view); });
    available.set(m_grid.addCsvExport(QStringLiteral("ontVersionExportCsv"),
                                      QStringLiteral("ONT版本.csv"), csv.picker, csv.questions));
}

// Only frame, slot and port are assigned and ont is left untouched; with the defaults that gives
// frame 0, slot 1 and port 0.
PortFields OntVersionTab::read() const
{
    PortFields fields;
    fields.frame = m_frame->text();
    fields.slot = m_slot->text();
    fields.port = m_port->text();
    return fields;
}

QString OntVersionTab::frame() const
{
    return m_frame->text();
}

// setFrame, setSlot and setPort each change one field and start no refresh.
void OntVersionTab::setFrame(const QString &text)
{
    m_frame->setText(text);
}

void OntVersionTab::setSlot(const QString &text)
{
    m_slot->setText(text);
}

void OntVersionTab::setPort(const QString &text)
{
    m_port->setText(text);
}

// ---- ONT 刷机 ------------------------------------------------------------

OntFlashTab::OntFlashTab(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("ontFlashTab"));
    // F/S/P fill row 0 of the grid and the two profiles fill row 1, with the button in column 5
    // under the port field.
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
    // Unlike the F/S/P fields, the profile fields start empty.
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
    // The stretch keeps the grid at the top of the tab.
    layout->addStretch();
    // All five fields are read at click time into ConfirmAllInput and passed to batch::confirmAll
    // as typed; there are no checks here, so an empty profile reaches confirmAll as an empty
    // string.
    available.wire(confirmAll, [this, &ops] {
        provisioning::ConfirmAllInput in;
        in.frame = m_frame->text();
        in.slot = m_slot->text();
        in.port = m_port->text();
        in.lineProfile = m_lineProfile->text();
        in.serviceProfile = m_serviceProfile->text();
        provisioning::batch::confirmAll(ops, in);
    });
}

} // namespace olt::ui

/*
 * Builds the ONT list tab: one refresh button per kScopes entry, the ONT list grid over a
 * caller-owned model, and a right-click menu. The menu holds delete, reset, restore, modify and
 * query submenus, then a few top-level queries and the export items. Refreshes read the port
 * fields at click time. Delete-selected passes the cursor row's first three cells. Bulk, modify
 * and query items pass only their kind, together with ops and the maintenance view. Rows whose run
 * state reads 离线 are drawn in dark red.
 */
#include "ui/pages/OntListTab.h"

#include "maintenance/ListRefreshes.h"
#include "maintenance/OntBulkActions.h"
#include "maintenance/OntModification.h"
#include "maintenance/OntRowQueries.h"
#include "provisioning/DeletionFlows.h"
#include "replies/GridModel.h"
#include "replies/XlsxExport.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"
#include "ui/pages/OntTabSupport.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using namespace maintenance;

// "运行标志": the run state, "在线" or "离线".
constexpr int kRunStateColumn = 4;

// Adds a titled submenu and names it so it can be found by object name; the parent menu owns the
// new one.
QMenu *addSubMenu(QMenu &menu, const QString &title, const QString &objectName)
{
    QMenu *sub = menu.addMenu(title);
    sub->setObjectName(objectName);
    return sub;
}

} // namespace

// As in the other tabs, m_bar must exist before m_fields takes it; the grid uses the caller's
// model and *this owns its menu.
OntListTab::OntListTab(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                       provisioning::DeletionFlows &deletion, CsvExportDeps csv,
                       replies::GridModel &model)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontList"))
    , m_grid(replies::ontListGridColumns(), QStringLiteral("ontListGrid"), QStringLiteral("ONT"),
             QStringLiteral("ontListMenu"), *this, &model)
{
    setObjectName(QStringLiteral("ontListTab"));
    for (const ScopeButton &entry : kScopes) {
        auto *button = pushButton(QStringLiteral("ontList") + QString::fromLatin1(entry.suffix),
                                  QString::fromUtf8(entry.caption));
        m_bar->addWidget(button);
        // The scope is copied out of the table entry so each lambda keeps its own value.
        const ListScope scope = entry.scope;
        available.wire(button, [this, &ops, &view, scope] {
            refreshOntList(ops, view, scope, m_fields.read());
        });
    }
    m_bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addWidget(&m_grid.incompleteNote());
    layout->addWidget(&m_grid.view());
    // The menu is built before the exports are added, so the export items land at its end, after
    // every submenu.
    buildMenu(ops, available, view, deletion);
    available.set(m_grid.addCsvExport(QStringLiteral("ontListExportCsv"),
                                      QStringLiteral("ONT列表.csv"), csv.picker, csv.questions,
                                      csv.hold));
    if (replies::xlsxAvailable())
        available.set(m_grid.addXlsxExport(QStringLiteral("ontListExportXlsx"),
                                           QStringLiteral("ONT列表.xlsx"), csv.picker,
                                           csv.questions, csv.hold));
    // An offline terminal stands out in the list.
    m_grid.model().setRowForeground(kRunStateColumn, QStringLiteral("离线"),
                                    QColor(0xb0, 0x00, 0x00));
}

// Menu order follows call order: the delete, reset, restore, modify, state, service-index and
// optical submenus, then three top-level queries. OntPage later puts an optical-power item above
// them all.
void OntListTab::buildMenu(base::OpContext &ops, Availability &available, IMaintenanceView &view,
                           provisioning::DeletionFlows &deletion)
{
    QMenu &menu = m_grid.menu();
    QMenu *remove = addSubMenu(menu, QStringLiteral("删除ONT"), QStringLiteral("ontMenuDelete"));
    QObject::connect(addItem(available, *remove, "ontDeleteSelected", "删除选定ONT"),
                     &QAction::triggered, this, [this, &deletion] {
                         // Cells 0, 1 and 2 of the cursor row, the same port, ONT and serial
                         // columns that OntPage reads. With no cursor row, all three are empty
                         // strings.
                         const QStringList row = m_grid.selectedRow();
                         deletion.deleteSelected({row.value(0), row.value(1), row.value(2)});
                     });

    struct Bulk
    {
        const char *name;
        const char *text;
        OntBulkAction action;
    };
    // Each entry is a temporary, so the action is copied into the connection's lambda before the
    // entry goes away.
    const auto addBulk = [&](QMenu *sub, const Bulk &entry) {
        const OntBulkAction which = entry.action;
        connect(addItem(available, *sub, entry.name, entry.text), &QAction::triggered, this,
                [&ops, &view, which] { runOntBulkAction(ops, view, which); });
    };
    addBulk(remove, {"ontDeletePort", "删除选定端口所有ONT", OntBulkAction::DeletePort});
    addBulk(remove, {"ontDeleteBoard", "删除该业务板所有ONT", OntBulkAction::DeleteBoard});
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
    // The attributes offered under 修改ONT, in menu order; each item calls modifyOnt with its
    // attribute.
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
    // Takes a QMenu reference so the same helper fills submenus and the top-level menu.
    const auto addQuery = [&](QMenu &target, const Query &entry) {
        const OntRowQuery query = entry.query;
        connect(addItem(available, target, entry.name, entry.text), &QAction::triggered, this,
                [&ops, &view, query] { runOntRowQuery(ops, view, query); });
    };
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
    // These three go straight onto the menu, outside any submenu.
    addQuery(menu, {"ontTraffic", "查看ONT实时流量", OntRowQuery::TrafficOne});
    addQuery(menu, {"ontRegisterInfo", "查看ONT的注册信息", OntRowQuery::RegisterInfo});
    addQuery(menu, {"ontPonPortInfo", "查看PON板的端口信息", OntRowQuery::PonPortInfo});
}

} // namespace olt::ui

/*
 * Connects the main window's query buttons, the ONT list grid's context menu and three grids' CSV
 * export entries to the maintenance query functions. wireQueries runs four helpers in a fixed
 * order. Each helper fetches the operation context and the MaintenanceViewAdapter once and
 * captures them by reference in the lambdas it connects. Most wiring is table-driven: an object
 * name is paired with an enum value, which each lambda copies. Form fields are read through
 * fields() only when a button is pressed, so each click uses what the operator has typed at that
 * moment.
 */
#include "ui/Wiring.h"

#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/ListRefreshes.h"
#include "maintenance/OntLookup.h"
#include "maintenance/OntRowQueries.h"
#include "maintenance/UplinkQueries.h"
#include "connection/OltLink.h"
#include "ui/GridCsvExport.h"
#include "ui/MainWindow.h"
#include "ui/MaintenanceViewAdapter.h"
#include "ui/OntMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace olt::ui {

namespace {

using namespace maintenance;

// Builds a PortFields from the controls named prefix plus Frame, Slot and Port. For example,
// prefix "ontList" reads ontListFrame, ontListSlot and ontListPort. The Ont control is read only
// when withOnt is set; otherwise result.ont keeps its default-constructed value.
PortFields fields(const MainWindow &window, const QString &prefix, bool withOnt = false)
{
    PortFields result;
    result.frame = window.text(prefix + QStringLiteral("Frame"));
    result.slot = window.text(prefix + QStringLiteral("Slot"));
    result.port = window.text(prefix + QStringLiteral("Port"));
    if (withOnt)
        result.ont = window.text(prefix + QStringLiteral("Ont"));
    return result;
}

// Fills the ONT list grid's context menu. It adds three submenus holding per-ONT, per-port and
// per-board variants, then three entries placed directly on the menu. Each entry runs its
// OntRowQuery against ctx and view when triggered.
void wireOntMenuQueries(MainWindow &window)
{
    auto &ctx = window.ops();
    auto &view = MaintenanceViewAdapter::of(window);
    QMenu &menu = window.gridMenu(MainWindow::Grid::OntList);
    struct Entry { const char *name; const char *text; OntRowQuery query; };
    // The entry is a temporary that ends with each add call, so its query is copied into the
    // lambda. ctx and view are captured by reference and must outlive the action.
    const auto add = [&](QMenu &target, const Entry &entry) {
        QAction *action = ontMenuItem(window, target, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text));
        const OntRowQuery query = entry.query;
        QObject::connect(action, &QAction::triggered, &window,
                         [&ctx, &view, query] { runOntRowQuery(ctx, view, query); });
    };
    QMenu *state = ontSubMenu(menu, QStringLiteral("查看ONT状态"), QStringLiteral("ontMenuState"));
    add(*state, {"ontInfoOne", "查看选定ONT状态", OntRowQuery::InfoOne});
    add(*state, {"ontInfoPort", "查看选定端口所有ONT状态", OntRowQuery::InfoPort});
    add(*state, {"ontInfoBoard", "查看该业务板所有ONT状态", OntRowQuery::InfoBoard});
    QMenu *index = ontSubMenu(menu, QStringLiteral("查看ONT业务索引"), QStringLiteral("ontMenuServicePorts"));
    add(*index, {"ontServicePortsOne", "查看选定ONT业务索引", OntRowQuery::ServicePortsOne});
    add(*index, {"ontServicePortsPort", "查看选定端口所有ONT业务索引", OntRowQuery::ServicePortsPort});
    add(*index, {"ontServicePortsBoard", "查看该业务板所有ONT业务索引", OntRowQuery::ServicePortsBoard});
    QMenu *optical = ontSubMenu(menu, QStringLiteral("查看ONT收光功率"), QStringLiteral("ontMenuOptical"));
    add(*optical, {"ontOpticalOne", "查看选定ONT收光功率", OntRowQuery::OpticalOne});
    add(*optical, {"ontOpticalPort", "查看选中端口所有ONT收光功率", OntRowQuery::OpticalPort});
    add(menu, {"ontTraffic", "查看ONT实时流量", OntRowQuery::TrafficOne});
    add(menu, {"ontRegisterInfo", "查看ONT的注册信息", OntRowQuery::RegisterInfo});
    add(menu, {"ontPonPortInfo", "查看PON板的端口信息", OntRowQuery::PonPortInfo});

    // The version entry is looked up by object name, not created with ontMenuItem, and is then
    // marked available by name.
    QAction *version = window.find<QAction>(QStringLiteral("ontVersionShowInfo"));
    QObject::connect(version, &QAction::triggered, &window, [&ctx, &view] { querySelectedVersion(ctx, view); });
    window.setOperationAvailable(QStringLiteral("ontVersionShowInfo"));
}

// Runs last in wireQueries, so on the ONT list menu the separator and export entry come after
// everything wireOntMenuQueries added. The grid enum is copied per iteration so each action
// exports its own grid.
void wireCsvExport(MainWindow &window)
{
    const QList<QPair<MainWindow::Grid, QString>> grids = {
        {MainWindow::Grid::OntList, QStringLiteral("ontListExportCsv")},
        {MainWindow::Grid::AutoFound, QStringLiteral("autoFoundExportCsv")},
        {MainWindow::Grid::OntVersion, QStringLiteral("ontVersionExportCsv")},
    };
    for (const auto &entry : grids) {
        QMenu &menu = window.gridMenu(entry.first);
        menu.addSeparator();
        QAction *action = ontMenuItem(window, menu, entry.second, QStringLiteral("导出CSV…"));
        const MainWindow::Grid which = entry.first;
        QObject::connect(action, &QAction::triggered, &window, [&window, which] { exportGridCsv(window, which); });
    }
}

// Wires the ONT page's buttons: list and version refreshes at three scopes, the detail, auto-find
// and registration queries, and the ONT lookup.
void wireOntPages(MainWindow &window)
{
    auto &ctx = window.ops();
    auto &view = MaintenanceViewAdapter::of(window);
    const QList<QPair<QString, ListScope>> scopes = {
        {QStringLiteral("PortQuery"), ListScope::Port},
        {QStringLiteral("BoardQuery"), ListScope::Board},
        {QStringLiteral("ChassisQuery"), ListScope::Frame},
    };
    for (const auto &scope : scopes) {
        const ListScope which = scope.second;
        // Button names are concatenated. For example, "ontList" + "PortQuery" gives
        // ontListPortQuery, which refreshes the list at ListScope::Port using the ontList fields.
        window.wireButton(QStringLiteral("ontList") + scope.first, [&window, &ctx, &view, which] {
            refreshOntList(ctx, view, which, fields(window, QStringLiteral("ontList")));
        });
        window.wireButton(QStringLiteral("ontVersion") + scope.first, [&window, &ctx, &view, which] {
            refreshOntVersions(ctx, view, which, fields(window, QStringLiteral("ontVersion")));
        });
    }

    const QList<QPair<QString, FieldQuery>> detail = {
        {QStringLiteral("ontDetailQuery"), FieldQuery::OntInfo},
        {QStringLiteral("ontDetailRegQuery"), FieldQuery::OntConfiguration},
        {QStringLiteral("ontDetailIndexQuery"), FieldQuery::OntServicePorts},
    };
    for (const auto &entry : detail) {
        const FieldQuery query = entry.second;
        // Only the detail queries pass withOnt = true, so ontDetailOnt is read alongside frame,
        // slot and port.
        window.wireButton(entry.first, [&window, &ctx, query] {
            runFieldQuery(ctx, query, fields(window, QStringLiteral("ontDetail"), true));
        });
    }
    window.wireButton(QStringLiteral("ontDetailServiceQuery"), [&window, &ctx] {
        // The service-flow button sends only the ontDetailIndex text, not a PortFields.
        queryServiceFlow(ctx, window.text(QStringLiteral("ontDetailIndex")));
    });

    window.wireButton(QStringLiteral("ontFindPortState"), [&window, &ctx] {
        runFieldQuery(ctx, FieldQuery::PonPortState, fields(window, QStringLiteral("ontFind")));
    });
    window.wireButton(QStringLiteral("ontFindPortQuery"), [&window, &ctx] {
        runFieldQuery(ctx, FieldQuery::PortAutoFind, fields(window, QStringLiteral("ontFind")));
    });
    window.wireButton(QStringLiteral("ontFindAllQuery"), [&window, &ctx] {
        // Unlike the other auto-find buttons, this one reads no form field and hands the window's
        // link to the query.
        queryAutoFoundRetrying(ctx, window.link());
    });

    window.wireButton(QStringLiteral("regFetchSerial"), [&window, &ctx, &view] {
        queryFormAutoFind(ctx, view, window.registration(), fields(window, QStringLiteral("reg")));
    });

    // The combo is filled here, and the click passes only its current index. The order of
    // ontLookupEntries() therefore decides which lookup lookUpOnt receives.
    auto *lookup = window.find<QComboBox>(QStringLiteral("ontLookupType"));
    lookup->addItems(ontLookupEntries());
    window.wireButton(QStringLiteral("ontLookupQuery"), [&window, &ctx, lookup] {
        lookUpOnt(ctx, lookup->currentIndex(), window.text(QStringLiteral("ontLookupValue")));
    });
}

void wireQueryPages(MainWindow &window)
{
    auto &ctx = window.ops();
    auto &view = MaintenanceViewAdapter::of(window);

    auto *function = window.find<QComboBox>(QStringLiteral("queryFunction"));
    // Clearing first leaves exactly the functionQueryEntries() items, so the index passed to
    // runFunctionQuery matches their positions.
    function->clear();
    function->addItems(functionQueryEntries());
    window.wireButton(QStringLiteral("queryFunctionRun"), [&ctx, &view, function] {
        runFunctionQuery(ctx, view, function->currentIndex());
    });

    const QList<QPair<QString, FixedQuery>> fixed = {
        {QStringLiteral("queryGlobal"), FixedQuery::GlobalStatistics},
        {QStringLiteral("queryBoards"), FixedQuery::Boards},
        {QStringLiteral("queryArp"), FixedQuery::Arp},
        {QStringLiteral("queryRogue"), FixedQuery::RogueOnts},
        {QStringLiteral("queryVersion"), FixedQuery::SystemVersion},
        {QStringLiteral("alarmQuery"), FixedQuery::ActiveAlarms},
        {QStringLiteral("uplinkAllVlans"), FixedQuery::AllVlans},
        {QStringLiteral("uplinkVlanCount"), FixedQuery::VlanCounts},
    };
    // Fixed queries read no form fields; each click passes only the context and the enum value.
    for (const auto &entry : fixed) {
        const FixedQuery query = entry.second;
        window.wireButton(entry.first, [&ctx, query] { runFixedQuery(ctx, query); });
    }

    // The uplink group's port state covers the two uplink ports; the query
    // page's covers every port of the board the operator names.
    const QList<QPair<QString, UplinkQuery>> uplink = {
        {QStringLiteral("uplinkPortState"), UplinkQuery::PortState01},
        {QStringLiteral("queryPortState"), UplinkQuery::PortStateAll},
        {QStringLiteral("uplinkTrafficSuppress"), UplinkQuery::TrafficSuppress},
        {QStringLiteral("uplinkTraffic"), UplinkQuery::Traffic01},
        {QStringLiteral("uplinkOpticInfo"), UplinkQuery::OpticState},
        {QStringLiteral("uplinkOpticDiagnosis"), UplinkQuery::Diagnostics01},
        {QStringLiteral("uplinkPortVlan"), UplinkQuery::PortVlan},
    };
    // Uplink queries also read no fields here; runUplinkQuery receives just the context and the
    // enum value.
    for (const auto &entry : uplink) {
        const UplinkQuery query = entry.second;
        window.wireButton(entry.first, [&ctx, query] { runUplinkQuery(ctx, query); });
    }
}

} // namespace

// Called once. The ONT list menu items must exist before wireCsvExport appends its separator and
// export entry.
void wireQueries(MainWindow &window)
{
    wireOntMenuQueries(window);
    wireOntPages(window);
    wireQueryPages(window);
    wireCsvExport(window);
}

} // namespace olt::ui

/*
 * Wires the maintenance parts of the main window: the ONT list's right-click sub-menus, board
 * buttons, system and autosave controls, security switches, fan alarms and queries, and backup and
 * network settings. Most groups are a table that pairs an objectName with an operation enum. A
 * loop gives each button or check box a lambda that calls one shared maintenance function with
 * that enum. Field values are read from the window when a control is used. The lambdas hold the
 * operations context and the window by reference, so both must outlive the connections.
 */
#include "ui/Wiring.h"

#include "maintenance/BackupAndLoad.h"
#include "maintenance/BoardOperations.h"
#include "maintenance/FanControl.h"
#include "maintenance/NetworkSettings.h"
#include "maintenance/OntBulkActions.h"
#include "maintenance/OntModification.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "ui/MainWindow.h"
#include "ui/MaintenanceViewAdapter.h"
#include "ui/OntMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

namespace olt::ui {

namespace {

using namespace maintenance;

// Check boxes act on the operator's click only: restoring them from
// config.ini at start-up changes their state without a click.
template<typename F>
void onTick(MainWindow &window, const QString &name, F action)
{
    // The box must exist; the assertion catches a mistyped name in debug builds.
    auto *box = window.find<QCheckBox>(name);
    Q_ASSERT(box);
    // The checked state after the click is passed on, so the action learns whether the operator
    // turned the setting on or off.
    QObject::connect(box, &QCheckBox::clicked, &window, [action](bool checked) { action(checked); });
    // The box is marked available only once its handler is connected.
    window.setOperationAvailable(name);
}

void wireOntMenu(MainWindow &window)
{
    auto &ctx = window.ops();
    // The view adapter for this window is looked up once and then captured by reference in every
    // menu action.
    auto &view = MaintenanceViewAdapter::of(window);
    QMenu &menu = window.gridMenu(MainWindow::Grid::OntList);

    struct Bulk { const char *name; const char *text; OntBulkAction action; };
    // The enum is copied out of the entry because each Bulk is a temporary that ends with its
    // addBulk call. Capturing the entry by reference would leave the lambda pointing at it.
    const auto addBulk = [&](QMenu *sub, const Bulk &entry) {
        // Object names are ASCII and are read as Latin-1; captions are non-ASCII and are read as
        // UTF-8.
        QAction *action = ontMenuItem(window, *sub, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text));
        const OntBulkAction which = entry.action;
        QObject::connect(action, &QAction::triggered, &window,
                         [&ctx, &view, which] { runOntBulkAction(ctx, view, which); });
    };
    // "删除选定ONT" heads this sub-menu; it belongs to the deletion wiring.
    QMenu *remove = ontSubMenu(menu, QStringLiteral("删除ONT"), QStringLiteral("ontMenuDelete"));
    // Items appear in call order, so each sub-menu lists the single-ONT action first, then port,
    // then board.
    addBulk(remove, {"ontDeletePort", "删除选定端口所有ONT", OntBulkAction::DeletePort});
    addBulk(remove, {"ontDeleteBoard", "删除该业务板所有ONT", OntBulkAction::DeleteBoard});
    QMenu *reset = ontSubMenu(menu, QStringLiteral("重启ONT"), QStringLiteral("ontMenuReset"));
    addBulk(reset, {"ontResetOne", "重启选定ONT", OntBulkAction::ResetOne});
    addBulk(reset, {"ontResetPort", "重启选定端口所有ONT", OntBulkAction::ResetPort});
    addBulk(reset, {"ontResetBoard", "重启该业务板所有ONT", OntBulkAction::ResetBoard});
    QMenu *restore = ontSubMenu(menu, QStringLiteral("恢复ONT出厂设置"), QStringLiteral("ontMenuRestore"));
    addBulk(restore, {"ontRestoreOne", "恢复选定ONT", OntBulkAction::RestoreOne});
    addBulk(restore, {"ontRestorePort", "恢复选定端口所有ONT", OntBulkAction::RestorePort});
    addBulk(restore, {"ontRestoreBoard", "恢复该业务板所有ONT", OntBulkAction::RestoreBoard});

    struct Modify { const char *name; const char *text; OntAttribute attribute; };
    const Modify modifications[] = {
        {"ontModifyLoid", "修改ONT逻辑标识(LOID)", OntAttribute::Loid},
        {"ontModifyDescription", "修改ONT备注", OntAttribute::Description},
        {"ontModifyServiceProfile", "修改ONT业务模板编号", OntAttribute::ServiceProfile},
        {"ontModifyPassword", "修改ONT密码(PASSWORD)", OntAttribute::Password},
        {"ontModifySerial", "修改ONT序列号(SN)", OntAttribute::Serial},
        {"ontModifyLineProfile", "修改ONT线路模板编号", OntAttribute::LineProfile},
    };
    // The modify sub-menu is filled from the table above in table order, not in enum order.
    QMenu *modify = ontSubMenu(menu, QStringLiteral("修改ONT"), QStringLiteral("ontMenuModify"));
    for (const Modify &entry : modifications) {
        QAction *action = ontMenuItem(window, *modify, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text));
        // As in addBulk, only the enum is captured, not the loop reference.
        const OntAttribute attribute = entry.attribute;
        QObject::connect(action, &QAction::triggered, &window,
                         [&ctx, &view, attribute] { modifyOnt(ctx, view, attribute); });
    }
}

void wireBoards(MainWindow &window)
{
    auto &ctx = window.ops();
    struct Entry { const char *base; BoardOperation operation; };
    const Entry entries[] = {
        {"boardConfirm", BoardOperation::Confirm}, {"boardDelete", BoardOperation::Delete},
        {"boardReset", BoardOperation::Reset},     {"boardPowerOff", BoardOperation::PowerOff},
        {"boardPowerOn", BoardOperation::PowerOn},
    };
    for (const Entry &entry : entries) {
        // Each base name yields a pair; for example, boardReset gives the field boardResetField
        // and the button boardResetButton.
        const QString field = QString::fromLatin1(entry.base) + QStringLiteral("Field");
        const BoardOperation operation = entry.operation;
        // The field text is read when the button is clicked, not when it is wired.
        window.wireButton(QString::fromLatin1(entry.base) + QStringLiteral("Button"), [&window, &ctx, field, operation] {
            runBoardOperation(ctx, operation, window.text(field));
        });
    }
    // Auto-discovery follows the same field-and-button pattern but calls its own function rather
    // than a BoardOperation.
    window.wireButton(QStringLiteral("boardDiscoveryButton"), [&window, &ctx] {
        enableAutoDiscovery(ctx, window.text(QStringLiteral("boardDiscoveryField")));
    });
    // Confirm-all needs no field; it acts on the context alone.
    window.wireButton(QStringLiteral("boardConfirmAll"), [&ctx] { confirmAllBoards(ctx); });
}

void wireSystem(MainWindow &window)
{
    auto &ctx = window.ops();
    // systemSave and consoleSave are two buttons that run different save operations, SaveReported
    // and SaveQuiet.
    const QList<QPair<QString, SystemOperation>> buttons = {
        {QStringLiteral("systemReboot"), SystemOperation::Restart},
        {QStringLiteral("systemReset"), SystemOperation::EraseData},
        {QStringLiteral("backupActivate"), SystemOperation::Activate},
        {QStringLiteral("systemSave"), SystemOperation::SaveReported},
        {QStringLiteral("consoleSave"), SystemOperation::SaveQuiet},
        {QStringLiteral("systemSwitchover"), SystemOperation::SwitchOver},
        {QStringLiteral("alarmClear"), SystemOperation::ClearAlarms},
    };
    for (const auto &entry : buttons) {
        const SystemOperation operation = entry.second;
        window.wireButton(entry.first, [&ctx, operation] { runSystemOperation(ctx, operation); });
    }
    // autoSaveTime is read at the moment of the click, so the time should be typed before ticking;
    // unticking also passes the current text.
    onTick(window, QStringLiteral("autoSaveTimed"), [&window, &ctx](bool on) {
        setAutosaveTime(ctx, on, window.text(QStringLiteral("autoSaveTime")));
    });
    // Likewise, autoSaveMinutes is read when the interval box is clicked.
    onTick(window, QStringLiteral("autoSaveInterval"), [&window, &ctx](bool on) {
        setAutosaveInterval(ctx, on, window.text(QStringLiteral("autoSaveMinutes")));
    });
}

void wireSecurityAndFans(MainWindow &window)
{
    auto &ctx = window.ops();
    const QList<QPair<QString, SecuritySwitch>> switches = {
        {QStringLiteral("secIpSpoof"), SecuritySwitch::IpSpoofing},
        {QStringLiteral("secMacFlap"), SecuritySwitch::MacDuplicate},
        {QStringLiteral("secDos"), SecuritySwitch::Dos},
        {QStringLiteral("secIpOptimise"), SecuritySwitch::IpAttack},
        {QStringLiteral("secIpv6Spoof"), SecuritySwitch::Ipv6Spoofing},
        {QStringLiteral("secMacSpoof"), SecuritySwitch::MacSpoofing},
        {QStringLiteral("secIcmp"), SecuritySwitch::IcmpAttack},
        {QStringLiteral("secLoop"), SecuritySwitch::Loop},
    };
    for (const auto &entry : switches) {
        const SecuritySwitch which = entry.second;
        // Each switch sends its enum together with the new ticked state.
        onTick(window, entry.first, [&ctx, which](bool on) { setSecuritySwitch(ctx, which, on); });
    }

    const QList<QPair<QString, FanAlarm>> alarms = {
        {QStringLiteral("fanAlarmSensor"), FanAlarm::SensorReadFailure},
        {QStringLiteral("fanAlarmTemperature"), FanAlarm::TemperatureHigh},
        {QStringLiteral("fanAlarmStall"), FanAlarm::Blocked},
    };
    for (const auto &entry : alarms) {
        const FanAlarm alarm = entry.second;
        // Here the box state is passed as whether the alarm is permitted.
        onTick(window, entry.first, [&ctx, alarm](bool permit) { setFanAlarm(ctx, alarm, permit); });
    }
    // fanAlarmPower gets no handler. It is marked unavailable and shows a tooltip from
    // fanPowerFaultTooltip instead.
    auto *power = window.find<QCheckBox>(QStringLiteral("fanAlarmPower"));
    window.setOperationAvailable(QStringLiteral("fanAlarmPower"), false);
    power->setToolTip(fanPowerFaultTooltip());

    window.wireButton(QStringLiteral("fanModeSet"), [&window, &ctx] {
        // The combo's current index, not its text, is sent, so reordering the combo's entries
        // changes the value sent.
        setFanSpeedMode(ctx, window.find<QComboBox>(QStringLiteral("fanMode"))->currentIndex());
    });
    window.wireButton(QStringLiteral("fanSpeedSet"), [&window, &ctx] {
        setFanSpeedLevel(ctx, window.find<QComboBox>(QStringLiteral("fanSpeed"))->currentIndex());
    });
    const QList<QPair<QString, FanQuery>> queries = {
        {QStringLiteral("fanReset"), FanQuery::Reset},
        {QStringLiteral("fanState"), FanQuery::Environment},
        {QStringLiteral("fanVersion"), FanQuery::Version},
        {QStringLiteral("fanAlarmQuery"), FanQuery::Alarms},
        {QStringLiteral("fanModeQuery"), FanQuery::SpeedMode},
        {QStringLiteral("fanParameters"), FanQuery::Parameters},
    };
    // Each query button only runs its FanQuery; none reads a field.
    for (const auto &entry : queries) {
        const FanQuery query = entry.second;
        window.wireButton(entry.first, [&ctx, query] { runFanQuery(ctx, query); });
    }
}

void wireBackupAndNetwork(MainWindow &window)
{
    auto &ctx = window.ops();
    // backupInput is itself a lambda copied into both buttons, so backup and load read tftpAddress
    // and the backupType index in the same way at click time.
    const auto backupInput = [&window] {
        return BackupInput{window.text(QStringLiteral("tftpAddress")),
                           window.find<QComboBox>(QStringLiteral("backupType"))->currentIndex()};
    };
    window.wireButton(QStringLiteral("backupRun"), [&ctx, backupInput] { backUp(ctx, backupInput()); });
    window.wireButton(QStringLiteral("backupRestore"), [&ctx, backupInput] { load(ctx, backupInput()); });

    window.wireButton(QStringLiteral("methSet"), [&window, &ctx] {
        // Brace order must match the struct's fields: index, IP, then mask.
        setMeth(ctx, {window.text(QStringLiteral("methIndex")), window.text(QStringLiteral("methIp")),
                      window.text(QStringLiteral("methMask"))});
    });
    window.wireButton(QStringLiteral("mgmtSet"), [&window, &ctx] {
        // Brace order here is VLAN, IP, then mask.
        setManagementVlan(ctx, {window.text(QStringLiteral("mgmtVlan")), window.text(QStringLiteral("mgmtIp")),
                                window.text(QStringLiteral("mgmtMask"))});
    });
    window.wireButton(QStringLiteral("routeSet"), [&window, &ctx] {
        // Brace order here is IP, mask, then gateway.
        setDefaultRoute(ctx, {window.text(QStringLiteral("routeIp")), window.text(QStringLiteral("routeMask")),
                              window.text(QStringLiteral("routeGateway"))});
    });
}

} // namespace

// Runs each group's wiring once for the window; a second call would connect every control again.
void wireMaintenance(MainWindow &window)
{
    wireOntMenu(window);
    wireBoards(window);
    wireSystem(window);
    wireSecurityAndFans(window);
    wireBackupAndNetwork(window);
}

} // namespace olt::ui

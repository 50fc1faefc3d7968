/*
 * Builds the settings page: a tab widget holding the basic, uplink and fan tabs on the left, and
 * the backup, system and other groups stacked on the right. Most buttons and switch boxes are
 * bound through Availability to a maintenance or provisioning routine. Each handler reads its
 * fields when it fires, so the values sent are whatever is typed at that moment, not what was
 * there at construction. The fields that start-up fills later are stored in members while the tabs
 * are built, so setDefaults and tickSwitch may only run after the constructor has finished. When a
 * send fails, the switch box it left out of step is put back without its handler firing again:
 * from the stored setting where there is one, otherwise by inverting the tick.
 */
#include "ui/pages/SettingsPage.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/SettingsSave.h"
#include "connection/LinkActions.h"
#include "maintenance/BackupAndLoad.h"
#include "maintenance/FanControl.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/NetworkSettings.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "maintenance/UplinkQueries.h"
#include "provisioning/BackupExtraction.h"
#include "provisioning/VlanSetup.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace olt::ui {

using namespace maintenance;
using app::SwitchId;
namespace prov = olt::provisioning;

namespace {

// The helper changes the tick with the box's signals blocked, so handlers connected to the box do
// not see the change. That lets a box be put back without sending the setting a second time.
void setTickedQuietly(QCheckBox &box, bool ticked)
{
    const QSignalBlocker blocker(&box);
    box.setChecked(ticked);
}

// A switch that did not go (a cancelled preview, the link down) stored
// nothing: the box shows what is stored.
void showStoredUnlessSent(bool sent, base::OpContext &ops, QCheckBox &box,
                          const base::SettingKey &key)
{
    // Say a security box is ticked but setSecuritySwitch reports nothing went. The box then falls
    // back to whatever its settings key holds, which may still be off. When the change does go,
    // the box keeps the operator's new tick.
    if (!sent)
        setTickedQuietly(box, ops.settings.isOn(key));
}

} // namespace

SettingsPage::SettingsPage(base::OpContext &ops, Availability &available)
    : m_ops(ops)
    , m_available(available)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("settingsTabs"));
    // The tab builders run first because they create the member fields and the m_switches entries
    // that setDefaults and tickSwitch rely on later.
    tabs->addTab(buildBasicTab(), QStringLiteral("基本配置"));
    tabs->addTab(buildUplinkTab(), QStringLiteral("上行管理"));
    tabs->addTab(buildFanTab(), QStringLiteral("风扇配置"));

    auto *backup = groupBox(QStringLiteral("backupGroup"), QStringLiteral("备份恢复"));
    auto *bl = new QGridLayout(backup);
    bl->addWidget(new QLabel(QStringLiteral("TFTP地址：")), 0, 0);
    auto *tftp = lineEdit(QStringLiteral("tftpAddress"), QStringLiteral("10.11.104.1"));
    bl->addWidget(tftp, 0, 1, 1, 2);
    bl->addWidget(new QLabel(QStringLiteral("操作类型：")), 1, 0);
    auto *backupType = comboBox(QStringLiteral("backupType"),
                                {QStringLiteral("配置文件"), QStringLiteral("数据库文件")}, false);
    bl->addWidget(backupType, 1, 1, 1, 2);
    auto *backupRun = pushButton(QStringLiteral("backupRun"), QStringLiteral("备份"));
    auto *backupRestore = pushButton(QStringLiteral("backupRestore"), QStringLiteral("还原"));
    auto *backupActivate = pushButton(QStringLiteral("backupActivate"), QStringLiteral("激活"));
    bl->addWidget(backupRun, 2, 0);
    bl->addWidget(backupRestore, 2, 1);
    bl->addWidget(backupActivate, 2, 2);

    auto *system = groupBox(QStringLiteral("systemGroup"), QStringLiteral("系统功能"));
    auto *sl = new QGridLayout(system);
    auto *systemReset = pushButton(QStringLiteral("systemReset"), QStringLiteral("复位"));
    auto *systemReboot = pushButton(QStringLiteral("systemReboot"), QStringLiteral("重启"));
    auto *systemSave = pushButton(QStringLiteral("systemSave"), QStringLiteral("写入数据"));
    auto *systemSwitchover =
        pushButton(QStringLiteral("systemSwitchover"), QStringLiteral("主备倒换"));
    sl->addWidget(systemReset, 0, 0);
    sl->addWidget(systemReboot, 0, 1);
    sl->addWidget(systemSave, 1, 0);
    sl->addWidget(systemSwitchover, 1, 1);

    auto *other = groupBox(QStringLiteral("otherGroup"), QStringLiteral("其他"));
    auto *ol = new QGridLayout(other);
    ol->addWidget(new QLabel(QStringLiteral("超时时间：          分钟")), 0, 0);
    auto *idleTimeout = lineEdit(QStringLiteral("idleTimeout"), QStringLiteral("120"));
    ol->addWidget(idleTimeout, 0, 1);
    auto *idleSet = pushButton(QStringLiteral("idleTimeoutSet"), QStringLiteral("设置"), true);
    // This button is connected directly instead of through Availability, unlike the backup and
    // system buttons below. The result of the send is thrown away.
    connect(idleSet, &QPushButton::clicked, this, [this, idleTimeout] {
        // Nothing is stored or reported: the field keeps what was typed.
        static_cast<void>(m_ops.channel.send(connection::idleTimeoutScript(idleTimeout->text())));
    });
    ol->addWidget(idleSet, 0, 2);
    auto *extract =
        pushButton(QStringLiteral("extractOnts"), QStringLiteral("提取所有ONT数据(需提前备份OLT)"));
    ol->addWidget(extract, 1, 0, 1, 3);
    // A setting of this console, not of the OLT: usable without a connection.
    QCheckBox *preview =
        checkBox(QStringLiteral("previewSwitch"), QStringLiteral("发送前预览"), true);
    // The box starts out showing the stored preview switch. Each click saves the new state through
    // saveSwitch, which is given the questions object as well as the settings.
    preview->setChecked(m_ops.settings.isOn(base::keys::kPreviewSwitch));
    connect(preview, &QCheckBox::clicked, this, [this](bool on) {
        base::saveSwitch(m_ops.settings, m_ops.questions, base::keys::kPreviewSwitch, on);
    });
    ol->addWidget(preview, 2, 0, 1, 3);

    auto *right = new QVBoxLayout;
    right->addWidget(backup);
    right->addWidget(system);
    right->addWidget(other);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    // The stretch factors 3 and 1 give the tabs three quarters of the spare width and the
    // right-hand column one quarter.
    layout->addWidget(tabs, 3);
    layout->addLayout(right, 1);

    // Each button is paired with the operation it runs. The reset button maps to EraseData, and
    // the backup group's activate button is handled here as well, alongside the system buttons.
    const QList<QPair<QPushButton *, SystemOperation>> operations = {
        {systemReboot, SystemOperation::Restart},
        {systemReset, SystemOperation::EraseData},
        {backupActivate, SystemOperation::Activate},
        {systemSave, SystemOperation::SaveReported},
        {systemSwitchover, SystemOperation::SwitchOver},
    };
    for (const auto &[button, operation] : operations) {
        // The binding is copied to a plain variable because a lambda cannot capture a structured
        // binding before C++20.
        const SystemOperation which = operation;
        // The lambda captures the OpContext by reference, so the context must outlive these
        // buttons.
        available.wire(button, [&ops, which] { runSystemOperation(ops, which); });
    }
    // The TFTP text and the type index are read on each call, not captured as values. Backup and
    // restore therefore both see the group's current state; the index follows the combo's order, 0
    // then 1.
    const auto backupInput = [tftp, backupType] {
        return BackupInput{tftp->text(), backupType->currentIndex()};
    };
    available.wire(backupRun, [&ops, backupInput] { backUp(ops, backupInput()); });
    available.wire(backupRestore, [&ops, backupInput] { loadBackup(ops, backupInput()); });
    // Extraction reads no field from this page; it works only from the context.
    available.wire(extract, [&ops] { prov::extractBackup(ops); });
}

QWidget *SettingsPage::buildBasicTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("basicSettingsTab"));
    auto *ip = groupBox(QStringLiteral("ipGroup"), QStringLiteral("IP管理"));
    auto *il = new QGridLayout(ip);
    // Each row names its widgets as prefix plus suffix. The meth row gives methIndex, methIp,
    // methMask and methSet; the mgmt row gives mgmtVlan, mgmtIp, mgmtMask and mgmtSet. The edits
    // entries point at the member pointers, so building a row also fills those members.
    struct Row
    {
        const char *label;
        const char *prefix;
        const char *first;
        QLineEdit **edits[3];
    };
    const Row rows[] = {
        {"METH接口索引：", "meth", "Index", {&m_methIndex, &m_methIp, &m_methMask}},
        {"管理VLAN：", "mgmt", "Vlan", {&m_managementVlan, &m_managementIp, &m_managementMask}},
    };
    QList<QPushButton *> setButtons;
    int r = 0;
    for (const Row &row : rows) {
        const QString prefix = QString::fromLatin1(row.prefix);
        il->addWidget(new QLabel(QString::fromUtf8(row.label)), r, 0);
        // The new edit is written into the member through the pointer-to-pointer, and that
        // assignment's value is what gets added to the grid.
        il->addWidget(*row.edits[0] = lineEdit(prefix + QString::fromLatin1(row.first)), r, 1);
        il->addWidget(new QLabel(QStringLiteral("设置IP地址：")), r, 2);
        il->addWidget(*row.edits[1] = lineEdit(prefix + QStringLiteral("Ip")), r, 3);
        il->addWidget(new QLabel(QStringLiteral("子网掩码：")), r, 4);
        il->addWidget(*row.edits[2] = lineEdit(prefix + QStringLiteral("Mask")), r, 5);
        setButtons << pushButton(prefix + QStringLiteral("Set"), QStringLiteral("设置"));
        il->addWidget(setButtons.last(), r, 6);
        ++r;
    }
    // After the two table rows, r is 2, so the default route takes the third grid row.
    il->addWidget(new QLabel(QStringLiteral("默认路由IP地址：")), r, 0);
    il->addWidget(m_routeIp = lineEdit(QStringLiteral("routeIp")), r, 1);
    il->addWidget(new QLabel(QStringLiteral("子网掩码：")), r, 2);
    il->addWidget(m_routeMask = lineEdit(QStringLiteral("routeMask")), r, 3);
    il->addWidget(new QLabel(QStringLiteral("网关地址：")), r, 4);
    il->addWidget(m_routeGateway = lineEdit(QStringLiteral("routeGateway")), r, 5);
    auto *routeSet = pushButton(QStringLiteral("routeSet"), QStringLiteral("设置"));
    il->addWidget(routeSet, r, 6);
    // A whole address shows in each field; the buttons give up the room,
    // so the page stays as narrow as before.
    const QFontMetrics metrics(ip->font());
    for (QLineEdit *edit : {m_methIp, m_methMask, m_managementIp, m_managementMask, m_routeIp,
                            m_routeMask, m_routeGateway})
        edit->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("255.255.255.255")) + 8);
    // Clearing the minimum width lets the maximum width take effect. That maximum is the caption's
    // width plus 16 pixels, so a 24-pixel caption caps its button at 40.
    for (QPushButton *button : {setButtons.at(0), setButtons.at(1), routeSet}) {
        button->setMinimumWidth(0);
        button->setMaximumWidth(metrics.horizontalAdvance(button->text()) + 16);
    }
    il->setHorizontalSpacing(4);
    // The top and bottom margins are kept as they were; only the left and right margins shrink to
    // 6.
    il->setContentsMargins(6, il->contentsMargins().top(), 6, il->contentsMargins().bottom());

    auto *security = groupBox(QStringLiteral("securityGroup"), QStringLiteral("安全"));
    auto *sl = new QGridLayout(security);
    // Each entry pairs the SwitchId that tickSwitch and m_switches use with the SecuritySwitch
    // handed to setSecuritySwitch. The two enums' names do not always match, so the table is the
    // only mapping between them.
    struct Check
    {
        const char *name;
        const char *caption;
        SwitchId id;
        SecuritySwitch which;
    };
    const Check checks[] = {
        {"secIpSpoof", "防御IP欺骗", SwitchId::IpSpoofing, SecuritySwitch::IpSpoofing},
        {"secMacFlap", "防御MAC漂移", SwitchId::MacFlapping, SecuritySwitch::MacDuplicate},
        {"secDos", "防御DOS攻击", SwitchId::Dos, SecuritySwitch::Dos},
        {"secIpOptimise", "IP优化全局", SwitchId::IpOptimise, SecuritySwitch::IpAttack},
        {"secIpv6Spoof", "防御IPV6欺骗", SwitchId::Ipv6Spoofing, SecuritySwitch::Ipv6Spoofing},
        {"secMacSpoof", "防御MAC欺骗", SwitchId::MacSpoofing, SecuritySwitch::MacSpoofing},
        {"secIcmp", "防御ICMP攻击", SwitchId::Icmp, SecuritySwitch::IcmpAttack},
        {"secLoop", "防御环路功能", SwitchId::Loop, SecuritySwitch::Loop},
    };
    int i = 0;
    for (const Check &check : checks) {
        QCheckBox *box =
            checkBox(QString::fromLatin1(check.name), QString::fromUtf8(check.caption));
        m_switches.insert(check.id, box);
        // The eight boxes fill a grid four columns wide. For example, i = 5 lands in row 1, column
        // 1.
        sl->addWidget(box, i / 4, i % 4);
        ++i;
    }

    auto *autoSave = groupBox(QStringLiteral("autoSaveGroup"), QStringLiteral("系统自动保存"));
    auto *al = new QGridLayout(autoSave);
    QCheckBox *timed = checkBox(QStringLiteral("autoSaveTimed"), QStringLiteral("定时保存"));
    // The auto-save boxes also go into m_switches, so tickSwitch can reach them as well as the
    // eight security boxes.
    m_switches.insert(SwitchId::TimedSave, timed);
    al->addWidget(timed, 0, 0);
    al->addWidget(new QLabel(QStringLiteral("保存时间：")), 0, 1);
    auto *saveTime = lineEdit(QStringLiteral("autoSaveTime"), QStringLiteral("03:00:00"));
    al->addWidget(saveTime, 0, 2);
    QCheckBox *interval = checkBox(QStringLiteral("autoSaveInterval"), QStringLiteral("间隔保存"));
    m_switches.insert(SwitchId::IntervalSave, interval);
    al->addWidget(interval, 1, 0);
    al->addWidget(new QLabel(QStringLiteral("间隔时间：        分钟")), 1, 1);
    auto *saveMinutes = lineEdit(QStringLiteral("autoSaveMinutes"), QStringLiteral("1440"));
    al->addWidget(saveMinutes, 1, 2);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ip);
    layout->addWidget(security);
    layout->addWidget(autoSave);
    layout->addStretch();

    // This local alias lets the lambdas capture the OpContext itself; the ones that need no member
    // fields therefore do not capture this.
    base::OpContext &ops = m_ops;
    // setButtons holds the buttons in row order: index 0 is the meth row and index 1 is the
    // management VLAN row.
    m_available.wire(setButtons.at(0), [this, &ops] {
        setMeth(ops, {m_methIndex->text(), m_methIp->text(), m_methMask->text()});
    });
    m_available.wire(setButtons.at(1), [this, &ops] {
        setManagementVlan(
            ops, {m_managementVlan->text(), m_managementIp->text(), m_managementMask->text()});
    });
    m_available.wire(routeSet, [this, &ops] {
        setDefaultRoute(ops, {m_routeIp->text(), m_routeMask->text(), m_routeGateway->text()});
    });
    // The time text is read when the box is ticked. If setAutosaveTime reports nothing went, the
    // box shows the stored timed-save switch again.
    m_available.onTick(timed, [&ops, saveTime, timed](bool on) {
        showStoredUnlessSent(setAutosaveTime(ops, on, saveTime->text()), ops, *timed,
                             base::keys::kTimedSaveSwitch);
    });
    m_available.onTick(interval, [&ops, saveMinutes, interval](bool on) {
        showStoredUnlessSent(setAutosaveInterval(ops, on, saveMinutes->text()), ops, *interval,
                             base::keys::kIntervalSaveSwitch);
    });
    // This second pass runs once every box exists and finds each box by its SwitchId. Each handler
    // carries its own SecuritySwitch, and securitySettingsKey gives the key it falls back to.
    for (const Check &check : checks) {
        const SecuritySwitch which = check.which;
        QCheckBox *box = m_switches.value(check.id);
        m_available.onTick(box, [&ops, which, box](bool on) {
            showStoredUnlessSent(setSecuritySwitch(ops, which, on), ops, *box,
                                 securitySettingsKey(which));
        });
    }
    return page;
}

QWidget *SettingsPage::buildUplinkTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("uplinkTab"));
    const QStringList uplinkPorts = {QStringLiteral("0-1"), QStringLiteral("0-3")};
    auto *manage = groupBox(QStringLiteral("vlanGroup"), QStringLiteral("管理"));
    auto *ml = new QGridLayout(manage);
    ml->addWidget(new QLabel(QStringLiteral("创建VLAN：")), 0, 0);
    // The chained assignment keeps the field in a member for setDefaults and in a local that the
    // button lambdas capture.
    QLineEdit *vlan = m_vlan = lineEdit(QStringLiteral("vlanCreate"), QStringLiteral("100"));
    ml->addWidget(vlan, 0, 1);
    ml->addWidget(new QLabel(QStringLiteral("类型：")), 0, 2);
    auto *vlanType = comboBox(QStringLiteral("vlanType"),
                              {QStringLiteral("mux"), QStringLiteral("standard"),
                               QStringLiteral("smart"), QStringLiteral("super")},
                              false);
    ml->addWidget(vlanType, 0, 3);
    ml->addWidget(new QLabel(QStringLiteral("备注：")), 0, 4);
    auto *description = lineEdit(QStringLiteral("vlanDescription"));
    ml->addWidget(description, 0, 5);
    auto *qinq = checkBox(QStringLiteral("vlanQinq"), QStringLiteral("Q-in-Q"), true);
    ml->addWidget(qinq, 0, 6);
    auto *create = pushButton(QStringLiteral("vlanCreateButton"), QStringLiteral("创建"));
    ml->addWidget(create, 0, 7);
    QLineEdit *uplinkBoard = m_uplinkBoard =
        lineEdit(QStringLiteral("vlanUplinkBoard"), QStringLiteral("0/19"));
    ml->addWidget(uplinkBoard, 1, 1);
    QComboBox *uplinkPort = m_uplinkPort =
        comboBox(QStringLiteral("vlanUplinkPort"), uplinkPorts, false);
    ml->addWidget(uplinkPort, 1, 3);
    // The transparent button sends the VLAN typed in row 0's create field, together with row 1's
    // board and port.
    auto *transparent = pushButton(QStringLiteral("vlanTransparentButton"), QStringLiteral("透传"));
    ml->addWidget(transparent, 1, 7);
    ml->addWidget(new QLabel(QStringLiteral("剥离VLAN上联板：")), 2, 0);
    QLineEdit *nativeBoard = m_nativeBoard =
        lineEdit(QStringLiteral("nativeBoard"), QStringLiteral("0/19"));
    ml->addWidget(nativeBoard, 2, 1);
    ml->addWidget(new QLabel(QStringLiteral("端口：")), 2, 2);
    QComboBox *nativePort = m_nativePort = comboBox(
        QStringLiteral("nativePort"),
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true);
    ml->addWidget(nativePort, 2, 3);
    ml->addWidget(new QLabel(QStringLiteral("VLAN：")), 2, 4);
    QLineEdit *nativeVlan = m_nativeVlan =
        lineEdit(QStringLiteral("nativeVlan"), QStringLiteral("100"));
    ml->addWidget(nativeVlan, 2, 5);
    ml->addWidget(new QLabel(QStringLiteral("类型：")), 3, 0);
    auto *nativeType = comboBox(QStringLiteral("nativeType"),
                                {QStringLiteral("giu"), QStringLiteral("scu"),
                                 QStringLiteral("mcu"), QStringLiteral("eth")},
                                false);
    ml->addWidget(nativeType, 3, 1);
    // The set button sits on row 2, column 7, although its type combo is on row 3.
    auto *nativeSet = pushButton(QStringLiteral("nativeSet"), QStringLiteral("设置"));
    ml->addWidget(nativeSet, 2, 7);

    auto *queries = groupBox(QStringLiteral("uplinkQueryGroup"), QStringLiteral("查询"));
    auto *ql = new QGridLayout(queries);
    // Each entry holds its action as a std::function, because the actions call two different query
    // routines.
    struct Query
    {
        const char *name;
        const char *caption;
        std::function<void(base::OpContext &)> run;
    };
    const Query buttons[] = {
        {"uplinkTrafficSuppress", "显示端口流量抑制",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::TrafficSuppress); }},
        {"uplinkPortVlan", "显示端口VLAN信息",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::PortVlan); }},
        {"uplinkPortState", "显示端口状态",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::PortState01); }},
        {"uplinkAllVlans", "显示所有VLAN",
         [](base::OpContext &c) { runFixedQuery(c, FixedQuery::AllVlans); }},
        {"uplinkVlanCount", "显示所有类型VLAN数量",
         [](base::OpContext &c) { runFixedQuery(c, FixedQuery::VlanCounts); }},
        {"uplinkOpticDiagnosis", "显示光模块诊断信息",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::Diagnostics01); }},
        {"uplinkOpticInfo", "显示光模块信息",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::OpticState); }},
        {"uplinkTraffic", "查询上行流量",
         [](base::OpContext &c) { runUplinkQuery(c, UplinkQuery::Traffic01); }},
    };
    int i = 0;
    base::OpContext &ops = m_ops;
    for (const Query &query : buttons) {
        auto *button =
            pushButton(QString::fromLatin1(query.name), QString::fromUtf8(query.caption));
        // The eight buttons fill two rows of four; for example, i = 6 lands in row 1, column 2.
        ql->addWidget(button, i / 4, i % 4);
        ++i;
        // The std::function is copied into the lambda because the buttons array is local and is
        // destroyed when this builder returns.
        m_available.wire(button, [&ops, run = query.run] { run(ops); });
    }

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(manage);
    layout->addWidget(queries);
    layout->addStretch();

    // All four inputs are read at click time from the widgets captured here.
    m_available.wire(create, [&ops, vlan, vlanType, qinq, description] {
        prov::CreateVlanInput in;
        in.vlan = vlan->text();
        in.type = vlanType->currentText();
        in.qinq = qinq->isChecked();
        in.description = description->text();
        prov::createVlan(ops, in);
    });
    m_available.wire(transparent, [&ops, vlan, uplinkBoard, uplinkPort] {
        prov::UplinkVlanInput in;
        in.vlan = vlan->text();
        in.uplinkBoard = uplinkBoard->text();
        in.uplinkPort = uplinkPort->currentText();
        prov::addVlanToUplink(ops, in);
    });
    // The board type and the port both come from the combos' current text, not their index.
    m_available.wire(nativeSet, [&ops, nativeType, nativeBoard, nativePort, nativeVlan] {
        prov::NativeVlanInput in;
        in.boardType = nativeType->currentText();
        in.board = nativeBoard->text();
        in.port = nativePort->currentText();
        in.vlan = nativeVlan->text();
        prov::setNativeVlan(ops, in);
    });
    return page;
}

QWidget *SettingsPage::buildFanTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("fanTab"));
    auto *mode = groupBox(QStringLiteral("fanModeGroup"), QStringLiteral("选择风扇调速方式"));
    auto *ml = new QHBoxLayout(mode);
    auto *fanMode =
        comboBox(QStringLiteral("fanMode"),
                 {QStringLiteral("板内自动温控"), QStringLiteral("主控指定调速")}, false);
    ml->addWidget(fanMode);
    auto *modeSet = pushButton(QStringLiteral("fanModeSet"), QStringLiteral("设置"));
    ml->addWidget(modeSet);

    auto *speed = groupBox(QStringLiteral("fanSpeedGroup"), QStringLiteral("风扇速度控制"));
    auto *sl = new QHBoxLayout(speed);
    QStringList levels;
    // The loop makes six levels, 0 to 5, in order, so a combo index equals its level. Index 3, for
    // example, is "3级".
    for (int i = 0; i <= 5; ++i)
        levels << QString::number(i) + QStringLiteral("级");
    auto *fanSpeed = comboBox(QStringLiteral("fanSpeed"), levels, false);
    sl->addWidget(fanSpeed);
    auto *speedSet = pushButton(QStringLiteral("fanSpeedSet"), QStringLiteral("设置速度"));
    sl->addWidget(speedSet);

    auto *alarms =
        groupBox(QStringLiteral("fanAlarmGroup"), QStringLiteral("设定风扇告警量允许/抑制"));
    auto *al = new QGridLayout(alarms);
    auto *sensor = checkBox(QStringLiteral("fanAlarmSensor"), QStringLiteral("读温度传感器失败"));
    auto *temperature = checkBox(QStringLiteral("fanAlarmTemperature"), QStringLiteral("温度过高"));
    auto *stall = checkBox(QStringLiteral("fanAlarmStall"), QStringLiteral("风扇堵转"));
    auto *power = checkBox(QStringLiteral("fanAlarmPower"), QStringLiteral("电源故障"));
    al->addWidget(sensor, 0, 0);
    al->addWidget(temperature, 0, 1);
    al->addWidget(stall, 1, 0);
    al->addWidget(power, 1, 1);

    auto *other = groupBox(QStringLiteral("fanOtherGroup"), QStringLiteral("其他"));
    auto *ol = new QGridLayout(other);
    struct Query
    {
        const char *name;
        const char *caption;
        FanQuery query;
    };
    const Query buttons[] = {
        {"fanReset", "复位风扇", FanQuery::Reset},
        {"fanState", "查询风扇状态", FanQuery::Environment},
        {"fanVersion", "显示风扇版本号", FanQuery::Version},
        {"fanAlarmQuery", "查询风扇告警信息", FanQuery::Alarms},
        {"fanModeQuery", "设定风扇调速方式", FanQuery::SpeedMode},
        {"fanParameters", "查询风扇配置参数", FanQuery::Parameters},
    };
    base::OpContext &ops = m_ops;
    int i = 0;
    for (const Query &entry : buttons) {
        auto *button =
            pushButton(QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption));
        // The six buttons fill two rows of three; for example, i = 4 lands in row 1, column 1.
        ol->addWidget(button, i / 3, i % 3);
        ++i;
        const FanQuery query = entry.query;
        m_available.wire(button, [&ops, query] { runFanQuery(ops, query); });
    }

    auto *layout = new QGridLayout(page);
    layout->addWidget(mode, 0, 0);
    layout->addWidget(speed, 0, 1);
    layout->addWidget(alarms, 1, 0);
    layout->addWidget(other, 1, 1);
    layout->setRowStretch(2, 1);

    // Only three alarm boxes are paired with an alarm. The power box gets no tick handler.
    const QList<QPair<QCheckBox *, FanAlarm>> alarmBoxes = {
        {sensor, FanAlarm::SensorReadFailure},
        {temperature, FanAlarm::TemperatureHigh},
        {stall, FanAlarm::Blocked},
    };
    for (const auto &[box, alarm] : alarmBoxes) {
        const FanAlarm which = alarm;
        QCheckBox *target = box;
        // permit is the box's new tick. If setFanAlarm reports a failure, the box is set to
        // !permit, which is the state it showed before the click.
        m_available.onTick(box, [&ops, which, target](bool permit) {
            // Not stored anywhere: one that did not go puts the box back to
            // what it showed.
            if (!setFanAlarm(ops, which, permit))
                setTickedQuietly(*target, !permit);
        });
    }
    // Instead of a handler, the power box is passed to Availability.set with false and given the
    // tooltip that fanPowerFaultTooltip returns.
    m_available.set(power, false);
    power->setToolTip(fanPowerFaultTooltip());
    // The combo index, 0 or 1 in the combo's order, is passed on as the speed mode.
    m_available.wire(modeSet, [&ops, fanMode] { setFanSpeedMode(ops, fanMode->currentIndex()); });
    m_available.wire(speedSet,
                     [&ops, fanSpeed] { setFanSpeedLevel(ops, fanSpeed->currentIndex()); });
    return page;
}

// Every pointer used here is set by the tab builders, so this must not be called before the
// constructor returns. The combos are set through setComboValue.
void SettingsPage::setDefaults(const app::SettingsDefaults &defaults)
{
    m_methIndex->setText(defaults.methIndex);
    m_methIp->setText(defaults.methIp);
    m_methMask->setText(defaults.methMask);
    m_managementVlan->setText(defaults.managementVlan);
    m_managementIp->setText(defaults.managementIp);
    m_managementMask->setText(defaults.managementMask);
    m_routeIp->setText(defaults.routeIp);
    m_routeMask->setText(defaults.routeMask);
    m_routeGateway->setText(defaults.routeGateway);
    m_vlan->setText(defaults.vlan);
    m_uplinkBoard->setText(defaults.uplinkBoard);
    setComboValue(*m_uplinkPort, defaults.uplinkPort);
    m_nativeBoard->setText(defaults.nativeBoard);
    setComboValue(*m_nativePort, defaults.nativePort);
    m_nativeVlan->setText(defaults.nativeVlan);
}

void SettingsPage::tickSwitch(SwitchId which)
{
    // value returns nullptr for an id that has no box, so such ids are ignored. Unlike
    // setTickedQuietly, this does not block the box's signals.
    if (QCheckBox *box = m_switches.value(which))
        box->setChecked(true);
}

} // namespace olt::ui

/*
 * Builds the standard provisioning page: template numbers, basic bandwidth/DBA/gemport, service
 * VLAN parameters and IPTV parameters, each in its own group box, with two buttons below. Clicking
 * 一键开局 gathers the current field values into a FirstTimeInput and passes them to
 * provisionFirstTime; 一键IPTV does the same with an IptvInput for provisionIptv. Both handlers are
 * wired through Availability and capture the operation context by reference, so it must outlive
 * the page. setDefaults later overwrites some fields with the given ProvisionDefaults.
 */
#include "ui/pages/ProvisionPage.h"

#include "provisioning/FirstTimeProvisioning.h"
#include "provisioning/IptvProvisioning.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

namespace prov = olt::provisioning;

ProvisionPage::ProvisionPage(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("provisionPage"));
    auto *group = groupBox(QStringLiteral("provisionGroup"), QStringLiteral("标准开局"));
    // The service and IPTV uplink-port combos offer the same two choices, both built from this one
    // list.
    const QStringList uplinkPorts = {QStringLiteral("0-1"), QStringLiteral("0-3")};

    // Template numbers sit in a two-column grid, with the label in column 0 and the field in
    // column 1, one row per profile.
    auto *profiles = groupBox(QStringLiteral("openProfilesGroup"), QStringLiteral("模板编号"));
    auto *pl = new QGridLayout(profiles);
    pl->addWidget(new QLabel(QStringLiteral("线路模板GPON：")), 0, 0);
    pl->addWidget(m_gLine = lineEdit(QStringLiteral("openGLine")), 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("业务模板GPON：")), 1, 0);
    pl->addWidget(m_gService = lineEdit(QStringLiteral("openGService")), 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("线路模板EPON：")), 2, 0);
    pl->addWidget(m_eLine = lineEdit(QStringLiteral("openELine")), 2, 1);
    pl->addWidget(new QLabel(QStringLiteral("业务模板EPON：")), 3, 0);
    pl->addWidget(m_eService = lineEdit(QStringLiteral("openEService")), 3, 1);

    auto *basic = groupBox(QStringLiteral("openBasicGroup"), QStringLiteral("基本"));
    auto *bl = new QGridLayout(basic);
    bl->addWidget(new QLabel(QStringLiteral("最大带宽(MB)：")), 0, 0);
    // This combo is read at click time as currentText, so the handler passes whatever text it
    // shows rather than an index.
    m_bandwidth = comboBox(QStringLiteral("openBandwidth"),
                           {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("100"),
                            QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000")},
                           true);
    bl->addWidget(m_bandwidth, 0, 1);
    bl->addWidget(new QLabel(QStringLiteral("DBA_模板ID：")), 1, 0);
    bl->addWidget(m_dba = lineEdit(QStringLiteral("openDba"), QStringLiteral("11")), 1, 1);
    bl->addWidget(new QLabel(QStringLiteral("gemport：")), 2, 0);
    bl->addWidget(m_gemport = lineEdit(QStringLiteral("openGemport")), 2, 1);

    // A six-column grid of label/field pairs, three pairs per row; the 开启 and qinq boxes take the
    // last two cells of the second row.
    auto *service =
        groupBox(QStringLiteral("openServiceGroup"), QStringLiteral("业务参数（开启有效）"));
    auto *sl = new QGridLayout(service);
    sl->addWidget(new QLabel(QStringLiteral("业务外层：")), 0, 0);
    sl->addWidget(m_outerVlan = lineEdit(QStringLiteral("openOuterVlan"), QStringLiteral("100")), 0,
                  1);
    sl->addWidget(new QLabel(QStringLiteral("上行板号：")), 0, 2);
    sl->addWidget(
        m_uplinkBoard = lineEdit(QStringLiteral("openUplinkBoard"), QStringLiteral("0/19")), 0, 3);
    sl->addWidget(new QLabel(QStringLiteral("上行端口：")), 0, 4);
    sl->addWidget(m_uplinkPort = comboBox(QStringLiteral("openUplinkPort"), uplinkPorts, true), 0,
                  5);
    sl->addWidget(new QLabel(QStringLiteral("业务内层：")), 1, 0);
    sl->addWidget(m_innerVlan = lineEdit(QStringLiteral("openInnerVlan"), QStringLiteral("41")), 1,
                  1);
    sl->addWidget(new QLabel(QStringLiteral("ETH 端口：")), 1, 2);
    sl->addWidget(m_ethPort = lineEdit(QStringLiteral("openEthPort")), 1, 3);
    sl->addWidget(m_serviceOn =
                      checkBox(QStringLiteral("openServiceOn"), QStringLiteral("开启"), true),
                  1, 4);
    sl->addWidget(m_qinq = checkBox(QStringLiteral("openQinq"), QStringLiteral("qinq"), true), 1,
                  5);

    // Same six-column layout as the service group; its inner VLAN and ETH port fields also feed
    // the first-time provisioning input.
    auto *iptv = groupBox(QStringLiteral("openIptvGroup"), QStringLiteral("IPTV参数"));
    auto *il = new QGridLayout(iptv);
    il->addWidget(new QLabel(QStringLiteral("点播外层：")), 0, 0);
    il->addWidget(m_iptvOuterVlan =
                      lineEdit(QStringLiteral("openIptvOuterVlan"), QStringLiteral("3444")),
                  0, 1);
    il->addWidget(new QLabel(QStringLiteral("上行板号：")), 0, 2);
    il->addWidget(m_iptvUplinkBoard =
                      lineEdit(QStringLiteral("openIptvUplinkBoard"), QStringLiteral("0/19")),
                  0, 3);
    il->addWidget(new QLabel(QStringLiteral("上行端口：")), 0, 4);
    il->addWidget(
        m_iptvUplinkPort = comboBox(QStringLiteral("openIptvUplinkPort"), uplinkPorts, true), 0, 5);
    il->addWidget(new QLabel(QStringLiteral("点播内层：")), 1, 0);
    il->addWidget(m_iptvInnerVlan =
                      lineEdit(QStringLiteral("openIptvInnerVlan"), QStringLiteral("45")),
                  1, 1);
    il->addWidget(new QLabel(QStringLiteral("组播VLAN：")), 1, 2);
    il->addWidget(m_multicastVlan =
                      lineEdit(QStringLiteral("openMulticastVlan"), QStringLiteral("3501")),
                  1, 3);
    il->addWidget(new QLabel(QStringLiteral("ETH 端口：")), 1, 4);
    il->addWidget(m_iptvEthPort = lineEdit(QStringLiteral("openIptvEthPort")), 1, 5);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *provision = pushButton(QStringLiteral("openProvision"), QStringLiteral("一键开局"));
    auto *iptvButton = pushButton(QStringLiteral("openIptv"), QStringLiteral("一键IPTV"));
    buttons->addWidget(provision);
    buttons->addWidget(iptvButton);

    // The profiles and basic groups share the top row; the service group, the IPTV group and the
    // buttons stack beneath, and a trailing stretch keeps them at the top.
    auto *top = new QHBoxLayout;
    top->addWidget(profiles);
    top->addWidget(basic);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addWidget(service);
    layout->addWidget(iptv);
    layout->addLayout(buttons);
    layout->addStretch();
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);

    // The handler copies every field at the moment of the click, so edits made after setDefaults
    // take effect with no extra syncing.
    available.wire(provision, [this, &ops] {
        prov::FirstTimeInput in;
        in.bandwidthMb = m_bandwidth->currentText();
        in.dbaProfile = m_dba->text();
        in.serviceInnerVlan = m_innerVlan->text();
        // The on-demand inner VLAN and ETH port come from the IPTV group, not from the service
        // group.
        in.onDemandInnerVlan = m_iptvInnerVlan->text();
        in.gponLineProfile = m_gLine->text();
        in.gponServiceProfile = m_gService->text();
        in.eponLineProfile = m_eLine->text();
        in.eponServiceProfile = m_eService->text();
        in.gemPort = m_gemport->text();
        in.serviceEthPort = m_ethPort->text();
        in.onDemandEthPort = m_iptvEthPort->text();
        // The 开启 box decides createVlan; the outer VLAN and uplink values are still passed when it
        // is unticked.
        in.createVlan = m_serviceOn->isChecked();
        in.serviceOuterVlan = m_outerVlan->text();
        in.uplinkBoard = m_uplinkBoard->text();
        in.uplinkPort = m_uplinkPort->currentText();
        in.qinq = m_qinq->isChecked();
        prov::provisionFirstTime(ops, in);
    });
    // The IPTV handler reads only the IPTV group's five VLAN and uplink values; its ETH port field
    // is not passed here.
    available.wire(iptvButton, [this, &ops] {
        prov::IptvInput in;
        in.onDemandOuterVlan = m_iptvOuterVlan->text();
        in.onDemandInnerVlan = m_iptvInnerVlan->text();
        in.multicastVlan = m_multicastVlan->text();
        in.uplinkBoard = m_iptvUplinkBoard->text();
        in.uplinkPort = m_iptvUplinkPort->currentText();
        prov::provisionIptv(ops, in);
    });
}

// Overwrites only the five VLAN fields and the gemport; templates, bandwidth, DBA, uplinks and ETH
// ports keep their current values.
void ProvisionPage::setDefaults(const app::ProvisionDefaults &defaults)
{
    m_outerVlan->setText(defaults.outerVlan);
    m_innerVlan->setText(defaults.innerVlan);
    m_iptvOuterVlan->setText(defaults.iptvOuterVlan);
    m_iptvInnerVlan->setText(defaults.iptvInnerVlan);
    m_multicastVlan->setText(defaults.multicastVlan);
    m_gemport->setText(defaults.gemport);
}

} // namespace olt::ui

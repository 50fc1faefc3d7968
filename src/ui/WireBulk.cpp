/*
 * Connects the main window's bulk provisioning buttons to the provisioning functions. These cover
 * batch registration, confirm-all, first-time provisioning, IPTV, VLAN and native VLAN setup, and
 * ONT extraction. On each click, the input builders read the current field texts and check boxes
 * by objectName into a fresh input struct. Values are therefore taken when the button is pressed,
 * not when it is wired. Each lambda keeps only a pointer to the window, and it looks up the
 * operations context and every control again on every click.
 */
#include "ui/Wiring.h"

#include "provisioning/BackupExtraction.h"
#include "provisioning/BatchRegistration.h"
#include "provisioning/FirstTimeProvisioning.h"
#include "provisioning/IptvProvisioning.h"
#include "provisioning/VlanSetup.h"
#include "ui/HelpTexts.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <functional>

namespace olt::ui {

namespace {

namespace prov = olt::provisioning;

// A missing check box counts as unticked instead of failing.
bool ticked(const MainWindow &w, const QString &name)
{
    const auto *box = w.find<QCheckBox>(name);
    return box && box->isChecked();
}

// Frame, slot, port, mode and service VLAN come from the reg* controls; only the pattern, start,
// count and padding come from batch* controls.
prov::BatchRegistrationInput batchInput(const MainWindow &w)
{
    prov::BatchRegistrationInput in;
    in.frame = w.text(QStringLiteral("regFrame"));
    in.slot = w.text(QStringLiteral("regSlot"));
    in.port = w.text(QStringLiteral("regPort"));
    in.pattern = w.text(QStringLiteral("batchPattern"));
    in.start = w.text(QStringLiteral("batchStart"));
    in.quantity = w.text(QStringLiteral("batchCount"));
    in.zeroPadding = ticked(w, QStringLiteral("batchPadding"));
    in.authMode = w.text(QStringLiteral("regMode"));
    in.serviceVlan = w.text(QStringLiteral("regServiceVlan"));
    return in;
}

// Confirm-all reads the flash* fields, not the registration or batch ones.
prov::ConfirmAllInput confirmAllInput(const MainWindow &w)
{
    prov::ConfirmAllInput in;
    in.frame = w.text(QStringLiteral("flashFrame"));
    in.slot = w.text(QStringLiteral("flashSlot"));
    in.port = w.text(QStringLiteral("flashPort"));
    in.lineProfile = w.text(QStringLiteral("flashLineProfile"));
    in.serviceProfile = w.text(QStringLiteral("flashServiceProfile"));
    return in;
}

// The on-demand inner VLAN comes from openIptvInnerVlan, the same control firstTimeInput reads, so
// both operations use one typed value.
prov::IptvInput iptvInput(const MainWindow &w)
{
    prov::IptvInput in;
    in.onDemandOuterVlan = w.text(QStringLiteral("openIptvOuterVlan"));
    in.onDemandInnerVlan = w.text(QStringLiteral("openIptvInnerVlan"));
    in.multicastVlan = w.text(QStringLiteral("openMulticastVlan"));
    in.uplinkBoard = w.text(QStringLiteral("openIptvUplinkBoard"));
    in.uplinkPort = w.text(QStringLiteral("openIptvUplinkPort"));
    return in;
}

prov::FirstTimeInput firstTimeInput(const MainWindow &w)
{
    prov::FirstTimeInput in;
    in.bandwidthMb = w.text(QStringLiteral("openBandwidth"));
    in.dbaProfile = w.text(QStringLiteral("openDba"));
    in.serviceInnerVlan = w.text(QStringLiteral("openInnerVlan"));
    in.onDemandInnerVlan = w.text(QStringLiteral("openIptvInnerVlan"));
    in.gponLineProfile = w.text(QStringLiteral("openGLine"));
    in.gponServiceProfile = w.text(QStringLiteral("openGService"));
    in.eponLineProfile = w.text(QStringLiteral("openELine"));
    in.eponServiceProfile = w.text(QStringLiteral("openEService"));
    in.gemPort = w.text(QStringLiteral("openGemport"));
    in.serviceEthPort = w.text(QStringLiteral("openEthPort"));
    in.onDemandEthPort = w.text(QStringLiteral("openIptvEthPort"));
    // createVlan follows the openServiceOn box, not a box of its own.
    in.createVlan = ticked(w, QStringLiteral("openServiceOn"));
    in.serviceOuterVlan = w.text(QStringLiteral("openOuterVlan"));
    in.uplinkBoard = w.text(QStringLiteral("openUplinkBoard"));
    in.uplinkPort = w.text(QStringLiteral("openUplinkPort"));
    // qinq is read from its own box here, while createVlanInput reads vlanQinq; the two forms do
    // not share this setting.
    in.qinq = ticked(w, QStringLiteral("openQinq"));
    return in;
}

prov::CreateVlanInput createVlanInput(const MainWindow &w)
{
    prov::CreateVlanInput in;
    in.vlan = w.text(QStringLiteral("vlanCreate"));
    in.type = w.text(QStringLiteral("vlanType"));
    in.qinq = ticked(w, QStringLiteral("vlanQinq"));
    in.description = w.text(QStringLiteral("vlanDescription"));
    return in;
}

prov::UplinkVlanInput uplinkVlanInput(const MainWindow &w)
{
    prov::UplinkVlanInput in;
    // The VLAN comes from the vlanCreate field, so create and add-to-uplink act on the same typed
    // VLAN.
    in.vlan = w.text(QStringLiteral("vlanCreate"));
    in.uplinkBoard = w.text(QStringLiteral("vlanUplinkBoard"));
    in.uplinkPort = w.text(QStringLiteral("vlanUplinkPort"));
    return in;
}

// The native VLAN form uses its own native* controls for board type, board, port and VLAN.
prov::NativeVlanInput nativeVlanInput(const MainWindow &w)
{
    prov::NativeVlanInput in;
    in.boardType = w.text(QStringLiteral("nativeType"));
    in.board = w.text(QStringLiteral("nativeBoard"));
    in.port = w.text(QStringLiteral("nativePort"));
    in.vlan = w.text(QStringLiteral("nativeVlan"));
    return in;
}

} // namespace

void wireBulk(MainWindow &window)
{
    // The pointer is captured by value, so each lambda can still reach the window after this
    // function returns.
    MainWindow *w = &window;

    window.wireButton(QStringLiteral("batchPreview"),
         [w] { prov::batch::preview(w->ops(), batchInput(*w)); });
    // Preview and register build the same input; only register also passes the registration
    // object.
    window.wireButton(QStringLiteral("batchRegister"),
         [w] { prov::batch::run(w->ops(), w->registration(), batchInput(*w)); });
    // The batch group's own help shows the registration hint, as the
    // registration group's does.
    window.wireButton(QStringLiteral("batchHelp"),
         [w] { w->setPane(replies::Pane::RegistrationOutput, help::kRegistration); });
    window.wireButton(QStringLiteral("flashConfirmAll"),
         [w] { prov::batch::confirmAll(w->ops(), confirmAllInput(*w)); });

    // First-time provisioning and IPTV are separate buttons, each building its own input from the
    // open* controls.
    window.wireButton(QStringLiteral("openProvision"),
         [w] { prov::firsttime::run(w->ops(), firstTimeInput(*w)); });
    window.wireButton(QStringLiteral("openIptv"), [w] { prov::iptv::run(w->ops(), iptvInput(*w)); });

    // Create and add-to-uplink read vlanCreate through different builders, so the uplink step can
    // be run on its own for an existing VLAN.
    window.wireButton(QStringLiteral("vlanCreateButton"),
         [w] { prov::vlan::create(w->ops(), createVlanInput(*w)); });
    window.wireButton(QStringLiteral("vlanTransparentButton"),
         [w] { prov::vlan::addToUplink(w->ops(), uplinkVlanInput(*w)); });
    window.wireButton(QStringLiteral("nativeSet"),
         [w] { prov::vlan::setNative(w->ops(), nativeVlanInput(*w)); });

    // Extraction takes no form input, only the operations context.
    window.wireButton(QStringLiteral("extractOnts"), [w] { prov::backup::run(w->ops()); });
}

} // namespace olt::ui

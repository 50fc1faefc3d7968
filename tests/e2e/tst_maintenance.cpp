/*
 * End-to-end tests of maintenance actions run against the simulated device. Each test seeds the
 * device or the settings, logs in, and queues answers to the questions the action will ask, in the
 * order it asks them. It then drives a field, a button, a checkbox or a grid menu action. Each
 * test waits for the device's own state to change, checks that nearby ONTs, ports or boards were
 * left alone, and checks that no question arrived without an answer queued for it.
 * listPortAndSelect fills the ONT grid for one port and selects the row that the ONT menu actions
 * then act on.
 */
#include "support/WindowRig.h"

#include "maintenance/SecuritySwitches.h"
#include "replies/GridModel.h"
#include "sim/Device.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QTableView>
#include <QtTest>

using olt::base::Answer;
using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

// Builds a frame-0 ONT record on the given slot and port with service profile 1. The ONT number is
// not set here: it is passed to addOnt, or chosen by the device when left out, in which case
// addOnt returns it.
olt::sim::SimOnt gponOnt(int slot, int port, const QString &sn)
{
    olt::sim::SimOnt ont;
    ont.frame = 0;
    ont.slot = slot;
    ont.port = port;
    ont.sn = sn;
    ont.srvProfile = 1;
    return ont;
}

// Adds a frame-0 service port on gemport 1 that binds the given VLAN to one ONT. The deletion test
// uses these to show that a port's ONTs lose their service ports and other ports keep theirs.
void addServicePort(olt::sim::Device &device, int slot, int port, int ont, int vlan)
{
    olt::sim::SimServicePort sp;
    sp.vlan = vlan;
    sp.frame = 0;
    sp.slot = slot;
    sp.port = port;
    sp.ont = ont;
    sp.gemport = 1;
    device.addServicePort(sp);
}

// Fills the ONT list with one port's ONTs through its refresh and puts the
// cursor on the row of the given ONT number.
void listPortAndSelect(ConsoleRig &f, const QString &slot, const QString &port,
                       const QString &ontId)
{
    // The frame is fixed to 0 to match the frame-0 ONTs the tests build. The slot and port are
    // typed as text, the same way the operator would enter them.
    f.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
    f.setText(QStringLiteral("ontListSlot"), slot);
    f.setText(QStringLiteral("ontListPort"), port);
    QVERIFY(f.press(QStringLiteral("ontListPortQuery")));
    auto &model = f.grid(olt::test::Grid::OntList);
    // Column 0 of the ONT grid holds frame/slot/port and column 1 holds the ONT number, so a row
    // must match both. For example, slot "1", port "3" and ONT "5" look for "0/1/3" and "5".
    const QString fsp = QStringLiteral("0/%1/%2").arg(slot, port);
    // Rows may still be arriving, so this lambda is evaluated again after the grid settles; it
    // returns -1 while the ONT is not yet listed.
    const auto rowOf = [&] {
        for (int i = 0; i < model.rowCount(); ++i)
            if (model.cell(i, 0) == fsp && model.cell(i, 1) == ontId)
                return i;
        return -1;
    };
    OLT_TRY_VERIFY_WITH_TIMEOUT(rowOf() >= 0, 20000);
    QVERIFY(f.settle());
    const QModelIndex index = model.index(rowOf(), 0);
    // The selected row is the target the ONT menu actions use when a test triggers one afterwards.
    f.gridView(olt::test::Grid::OntList).setCurrentIndex(index);
    // The right-click rule offers the "ONT" menu on this row.
    QCOMPARE(f.contextMenuFor(olt::test::Grid::OntList, index),
             &f.gridMenu(olt::test::Grid::OntList));
}

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descriptionChangedFromTheOntMenu()
    {
        ConsoleRig f;
        // ONT 6 sits on the same port as ONT 5. Its description must still be empty at the end,
        // which shows that only the selected row was changed.
        f.sim.device().addOnt(gponOnt(1, 3, QStringLiteral("4857544300000005")), 5);
        f.sim.device().addOnt(gponOnt(1, 3, QStringLiteral("4857544300000006")), 6);
        QVERIFY(f.logIn());
        listPortAndSelect(f, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"));
        // A failed QVERIFY inside listPortAndSelect returns only from that helper. This check
        // stops the test before it acts on a row that was never selected.
        if (QTest::currentTestFailed())
            return;

        f.t.questions.answer(Answer::Yes);                    // this ONT?
        f.t.questions.answerInput(QStringLiteral("room-12")); // the new description
        f.t.questions.answer(Answer::Yes);                    // GPON
        QVERIFY(f.trigger(QStringLiteral("ontModifyDescription")));
        // The wait is on the device's own record, not on the grid, so it confirms that the command
        // reached the OLT.
        OLT_TRY_COMPARE_WITH_TIMEOUT(f.sim.device().ont(0, 1, 3, 5)->description,
                                     QStringLiteral("room-12"), 15000);
        QVERIFY(f.settle());
        QVERIFY(f.sim.device().ont(0, 1, 3, 6)->description.isEmpty());
        // allAnswered shows that all three queued answers were used, so none of the action's
        // questions was skipped.
        QVERIFY(f.t.questions.allAnswered());
        QCOMPARE(f.t.questions.unexpected(), 0);
        QVERIFY(f.t.logLines().last().contains(QStringLiteral("新备注：room-12")));
    }

    void portOntsDeletedWithTheirServicePorts()
    {
        ConsoleRig f;
        auto &device = f.sim.device();
        // Three ONTs on 0/2/4 get service ports on VLANs 100, 101 and 102, and one ONT on 0/2/5
        // gets VLAN 200. The port-wide deletion must remove all of the first group and none of the
        // second.
        for (int i = 0; i < 3; ++i) {
            const int id = device.addOnt(
                gponOnt(2, 4, QStringLiteral("48575443000004%1").arg(i, 2, 10, QLatin1Char('0'))));
            addServicePort(device, 2, 4, id, 100 + i);
        }
        const int other = device.addOnt(gponOnt(2, 5, QStringLiteral("4857544300000501")));
        addServicePort(device, 2, 5, other, 200);
        // This precondition proves that the service ports existed, so the empty result after the
        // deletion cannot come from a setup that never added them.
        QCOMPARE(device.servicePortsOf(0, 2, 4).size(), 3);
        QVERIFY(f.logIn());
        // Any ONT of the port can carry the port into the action; ONT 1 is selected here, and the
        // check is that every ONT on 0/2/4 goes.
        listPortAndSelect(f, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1"));
        if (QTest::currentTestFailed())
            return;

        f.t.questions.answer(Answer::Yes); // every ONT of the port?
        f.t.questions.answer(Answer::Yes); // GPON
        QVERIFY(f.trigger(QStringLiteral("ontDeletePort")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(device.ontsOnPort(0, 2, 4).isEmpty(), 15000);
        QVERIFY(f.settle());
        QVERIFY(device.servicePortsOf(0, 2, 4).isEmpty());
        // The neighbouring port keeps its ONT and service port.
        QCOMPARE(device.ontsOnPort(0, 2, 5).size(), 1);
        QCOMPARE(device.servicePortsOf(0, 2, 5).size(), 1);
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    void boardConfirmed()
    {
        ConsoleRig f;
        // Both boards start in "Auto_find". Only "0/5" is typed into the field, so board 5 must
        // become "Normal" while board 6 keeps its state.
        f.sim.device().setBoard(5, QStringLiteral("H805GPFD"), olt::sim::BoardKind::Gpon,
                                QStringLiteral("Auto_find"));
        f.sim.device().setBoard(6, QStringLiteral("H805GPFD"), olt::sim::BoardKind::Gpon,
                                QStringLiteral("Auto_find"));
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("boardConfirmField"), QStringLiteral("0/5"));
        f.t.questions.answer(Answer::Yes);
        QVERIFY(f.press(QStringLiteral("boardConfirmButton")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(f.sim.device().board(5)->status, QStringLiteral("Normal"),
                                     15000);
        QVERIFY(f.settle());
        QCOMPARE(f.sim.device().board(6)->status, QStringLiteral("Auto_find"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    void securitySwitchToggledByTheOperator()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto *box = f.find<QCheckBox>(QStringLiteral("secDos"));
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        // The key comes from securitySettingsKey and is not written out, so the check follows
        // whatever key the code stores the switch under.
        const QString key =
            olt::maintenance::securitySettingsKey(olt::maintenance::SecuritySwitch::Dos).keyText();

        // One click both sends "security anti-dos" to the device and records the switch as on in
        // the "其他" settings group; the second click reverses both.
        box->click();
        OLT_TRY_COMPARE_WITH_TIMEOUT(
            f.sim.device().settings().value(QStringLiteral("security anti-dos")),
            QStringLiteral("enable"), 15000);
        QVERIFY(f.settle());
        QVERIFY(f.t.settings.isOn(QStringLiteral("其他"), key));

        // Switching it off passes the OLT's own confirmation.
        box->click();
        OLT_TRY_COMPARE_WITH_TIMEOUT(
            f.sim.device().settings().value(QStringLiteral("security anti-dos")),
            QStringLiteral("disable"), 15000);
        QVERIFY(f.settle());
        QVERIFY(!f.t.settings.isOn(QStringLiteral("其他"), key));
    }

    void restoredSwitchesSendNothing()
    {
        ConsoleRig f;
        f.t.settings.writeSwitch(
            QStringLiteral("其他"),
            olt::maintenance::securitySettingsKey(olt::maintenance::SecuritySwitch::Loop).keyText(),
            true);
        // Both switches are stored as on before the window exists, so login restores them from the
        // settings instead of the operator turning them on.
        f.t.settings.writeSwitch(QStringLiteral("其他"), QStringLiteral("定时保存"), true);
        QVERIFY(f.logIn());
        QVERIFY(f.find<QCheckBox>(QStringLiteral("secLoop"))->isChecked());
        QVERIFY(f.find<QCheckBox>(QStringLiteral("autoSaveTimed"))->isChecked());
        // A typed command gives the session a full round after login before the command log is
        // searched for anything the restored switches might have sent.
        QVERIFY(f.type(QStringLiteral("display ont autofind all")));
        const QString log = f.sim.device().commandLog().join(QLatin1Char('|'));
        QVERIFY2(!log.contains(QStringLiteral("ring check")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("autosave")), qPrintable(log));
    }

    void vlanInterfaceAddressSet()
    {
        ConsoleRig f;
        olt::sim::SimVlan vlan;
        vlan.id = 4000;
        // The VLAN must already exist on the device before its interface can get an address.
        f.sim.device().vlans().insert(4000, vlan);
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("mgmtVlan"), QStringLiteral("4000"));
        f.setText(QStringLiteral("mgmtIp"), QStringLiteral("10.11.104.2"));
        f.setText(QStringLiteral("mgmtMask"), QStringLiteral("255.255.255.0"));
        // A single Ok is queued for the confirmation shown by the set action.
        f.t.questions.answer(Answer::Ok);
        QVERIFY(f.press(QStringLiteral("mgmtSet")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(
            f.sim.device().settings().value(QStringLiteral("vlanif4000 ip address")),
            QStringLiteral("10.11.104.2 255.255.255.0"), 15000);
        QVERIFY(f.settle());
        // Besides the address and mask, the action writes a "ManageVlan" description and saves the
        // IP under "管理IP" in the "配置" group.
        QCOMPARE(f.sim.device().settings().value(QStringLiteral("vlanif4000 description")),
                 QStringLiteral("ManageVlan"));
        QCOMPARE(f.t.settings.read(QStringLiteral("配置"), QStringLiteral("管理IP")),
                 QStringLiteral("10.11.104.2"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    void powerFaultAlarmStaysDisabled()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto *power = f.find<QCheckBox>(QStringLiteral("fanAlarmPower"));
        // The power-fault box stays disabled and carries a non-empty tooltip, while the stall
        // alarm beside it can still be used.
        QVERIFY(!power->isEnabled());
        QVERIFY(!power->toolTip().isEmpty());
        QVERIFY(f.find<QCheckBox>(QStringLiteral("fanAlarmStall"))->isEnabled());
    }
};

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"

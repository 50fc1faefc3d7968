/*
 * End-to-end tests of ONT registration, automatic registration, relocation and deletion against a
 * simulated device. Each test writes templates into the rig's settings, seeds the device with
 * auto-find entries, ONTs or service ports, logs in, queues answers for the questions the window
 * will ask, and then drives a button, a menu action or an automatic cycle. Answers are queued
 * before the action, one per expected question, in the order they are asked. Results are read back
 * from the device through findOnt(), servicePortsOf() and its command log, from the counters in
 * the settings and from the log lines, and every test ends by checking that no question came
 * without a queued answer.
 */
#include "e2e/RegistrationSupport.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include "replies/GridModel.h"
#include "sim/Simulator.h"
#include "ui/AutoRegistrationWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using olt::base::Answer;
using olt::sim::SimAutofind;
using olt::sim::SimMulticastUser;
using olt::sim::SimOnt;
using olt::sim::SimServicePort;
using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

using olt::test::kMac;
using olt::test::kSnA;
using olt::test::kSnB;

// Writes the shared technology templates, then outer and inner service VLANs 300 and 41 and, under
// 映射, an outer VLAN of 400 for 4/1; the EPON test on slot 4 port 1 expects that 400.
void writeTemplates(olt::base::Settings &s)
{
    olt::test::writeTechnologyTemplates(s);
    s.write("基本", "业务外层", "300");
    s.write("基本", "业务内层", "41");
    s.write("映射", "4/1", "400");
}

SimAutofind gponFound(int slot, int port, const QString &sn)
{
    SimAutofind a;
    a.slot = slot;
    a.port = port;
    a.sn = sn;
    return a;
}

// An EPON entry carries a MAC instead of a serial and sets epon.
SimAutofind eponFound(int slot, int port, const QString &mac)
{
    SimAutofind a;
    a.epon = true;
    a.slot = slot;
    a.port = port;
    a.mac = mac;
    return a;
}

// Searches by serial first, then by MAC, so one helper serves GPON serials and EPON MACs; returns
// null when neither matches.
const SimOnt *findOnt(olt::sim::Device &d, const QString &identity)
{
    const SimOnt *o = d.findBySn(identity);
    return o ? o : d.findByMac(identity);
}

// Service ports of the ONT's own frame, slot, port and id.
QList<SimServicePort> servicePortsOf(olt::sim::Device &d, const SimOnt &o)
{
    return d.servicePortsOf(o.frame, o.slot, o.port, o.id);
}

} // namespace

class TestRegistration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Auto-find query, "ONT注册(OMCI)" on the row, Yes to GPON, Yes to the
    // script: the ONT and its service port from the operator's templates.
    void typicalRegistrationFromTheAutoFoundList()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // Switch off: the form fields stand for slot, port and the VLANs, and
        // only the decreasing counter is read from the settings.
        f.t.settings.write(
            "基本", "GPON业务流",
            "service-port 递减数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
        f.sim.device().addAutofind(gponFound(1, 3, kSnA));
        QVERIFY(f.logIn());

        // The typed auto-find command fills the auto-found grid.
        QVERIFY(f.type(QStringLiteral("display ont autofind all")));
        auto &w = f;
        // Selects the row whose column 1 reads 0/1/3, the location of the auto-found entry.
        QVERIFY(olt::test::selectRow(w, olt::test::Grid::AutoFound, 1, QStringLiteral("0/1/3")));
        QMenu *menu = w.contextMenuFor(olt::test::Grid::AutoFound,
                                       w.gridView(olt::test::Grid::AutoFound).currentIndex());
        QVERIFY(menu);
        auto *omci = w.find<QAction>(QStringLiteral("autoFoundRegisterOmci"));
        // The OMCI action must be offered in that row's context menu and be enabled.
        QVERIFY(menu->actions().contains(omci));
        QVERIFY(omci->isEnabled());

        f.t.questions.answer(Answer::Yes); // GPON
        f.t.questions.answer(Answer::Yes); // the script
        omci->trigger();
        // Both queued answers must have been used, so both questions were asked.
        QVERIFY(f.t.questions.allAnswered());
        QCOMPARE(f.t.questions.shown().last().title, QStringLiteral("是否要执行以下脚本"));
        QVERIFY(f.t.questions.shown().last().text.contains(QStringLiteral("ont add 3 sn-auth ") +
                                                           kSnA + QStringLiteral(" omci")));

        olt::sim::Device &d = f.sim.device();
        // Waits until the ONT exists and has a service port; the ONT can be found before its
        // service port is.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            findOnt(d, kSnA) && !servicePortsOf(d, *findOnt(d, kSnA)).isEmpty(), 15000);
        QVERIFY(f.settle());
        const SimOnt &ont = *findOnt(d, kSnA);
        QCOMPARE(ont.epon, false);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(ont.frame).arg(ont.slot).arg(ont.port),
                 QStringLiteral("0/1/3"));
        QCOMPARE(ont.management, QStringLiteral("omci"));
        QCOMPARE(ont.lineProfile, 1);
        QCOMPARE(ont.srvProfile, 1);
        QCOMPARE(ont.description, QStringLiteral("GPON-1-3-%1").arg(ont.id));
        const QList<SimServicePort> ports = servicePortsOf(d, ont);
        QCOMPARE(ports.size(), 1);
        // The service port took index 900 from 递减数值, and the counter is left one step lower at
        // 899.
        QCOMPARE(ports[0].index, 900);
        QCOMPARE(ports[0].vlan, 300);
        QCOMPARE(ports[0].epon, false);
        QCOMPARE(ports[0].gemport, 1);
        // vlan 300 and user VLAN 41 come from 业务外层 and 业务内层 written by writeTemplates().
        QCOMPARE(ports[0].userVlan, QStringLiteral("41"));
        QCOMPARE(f.t.settings.read("基本", "递减数值"), QStringLiteral("899"));
        // The registration form is filled with the row's slot and port.
        QCOMPARE(w.text(QStringLiteral("regSlot")), QStringLiteral("1"));
        QCOMPARE(w.text(QStringLiteral("regPort")), QStringLiteral("3"));
        QVERIFY(f.t.logLines().join('\n').contains(
            QStringLiteral("   手动注册ONT，注册到0/1/3 注册序列号：") + kSnA));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // Every auto-found terminal, GPON and EPON, one per cycle, each with its
    // own technology's templates; a GPON terminal's MAC line never makes an
    // EPON registration of it.
    void automaticRegistrationTakesOneTerminalPerCycle()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // 周期 of 1 leads to the 60000 ms timer interval checked below.
        f.t.settings.write("基本", "周期", "1");
        olt::sim::Device &d = f.sim.device();
        d.addAutofind(gponFound(1, 3, kSnA));
        d.addAutofind(eponFound(4, 1, kMac));
        d.addAutofind(gponFound(2, 5, kSnB));
        QVERIFY(f.logIn());
        auto &w = f;

        auto *box = w.find<QCheckBox>(QStringLiteral("autoRegSwitch"));
        QVERIFY(box->isEnabled());
        // Turning the switch on asks one question, answered Yes.
        f.t.questions.answer(Answer::Yes);
        box->click();
        QVERIFY(box->isChecked());
        QCOMPARE(f.t.settings.read("OLT", "自动注册"), QStringLiteral("真"));
        QVERIFY(w.session().autoRegistrationTimer().isActive());
        QCOMPARE(w.session().autoRegistrationTimer().interval(), 60000);

        // One click of autoTest runs one cycle, and the cycles must register the entries in the
        // order they were added.
        const QStringList order = {kSnA, kMac, kSnB};
        for (int i = 0; i < order.size(); ++i) {
            w.find<QPushButton>(QStringLiteral("autoTest"))->click();
            OLT_TRY_VERIFY_WITH_TIMEOUT(
                findOnt(d, order[i]) && !servicePortsOf(d, *findOnt(d, order[i])).isEmpty(), 15000);
            QVERIFY(f.settle());
            // Exactly one more ONT after each cycle.
            QCOMPARE(d.ontCount(), i + 1);
        }
        // The GPON blocks the cycles read carried a MAC line, as real firmware prints it.
        QVERIFY(f.console().contains(QRegularExpression(QStringLiteral("ONT MAC +: -\n"))));
        // Nothing left: a further cycle adds nothing.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        QVERIFY(f.settle());
        QCOMPARE(d.ontCount(), 3);

        const SimOnt &a = *findOnt(d, kSnA);
        const SimOnt &e = *findOnt(d, kMac);
        const SimOnt &b = *findOnt(d, kSnB);
        QVERIFY(!a.epon && !b.epon && e.epon);
        QCOMPARE(a.management, QStringLiteral("omci"));
        QCOMPARE(e.management, QStringLiteral("oam"));
        QCOMPARE(e.lineProfile, 2);
        QCOMPARE(e.srvProfile, 2);
        QCOMPARE(a.description, QStringLiteral("GPON-1-3-%1").arg(a.id));
        QCOMPARE(e.description, QStringLiteral("EPON-4-1-%1").arg(e.id));
        QCOMPARE(b.description, QStringLiteral("GPON-2-5-%1").arg(b.id));

        const QList<SimServicePort> pa = servicePortsOf(d, a), pe = servicePortsOf(d, e),
                                    pb = servicePortsOf(d, b);
        QCOMPARE(pa.size(), 1);
        QCOMPARE(pe.size(), 1);
        QCOMPARE(pb.size(), 1);
        // The GPON ports take 500 and 501 from 递增数值, which ends at 502; the EPON port takes 900
        // from 递减数值, left at 899.
        QCOMPARE(pa[0].index, 500);
        QCOMPARE(pb[0].index, 501);
        QCOMPARE(pe[0].index, 900);
        QVERIFY(!pa[0].epon && !pb[0].epon && pe[0].epon);
        QCOMPARE(pa[0].vlan, 300);
        QCOMPARE(pe[0].vlan, 400); // the port's own outer VLAN
        // The EPON service port has no gemport, shown as -1.
        QCOMPARE(pe[0].gemport, -1);
        QCOMPARE(f.t.settings.read("基本", "递增数值"), QStringLiteral("502"));
        QCOMPARE(f.t.settings.read("基本", "递减数值"), QStringLiteral("899"));

        // Exactly one registration per terminal, each of its own technology.
        const QStringList adds = d.commandLog().filter(QStringLiteral("ont add "));
        QCOMPARE(adds.size(), 3);
        // The one mac-auth add must be for the EPON entry's MAC.
        QCOMPARE(adds.filter(QStringLiteral("mac-auth")).size(), 1);
        QVERIFY(adds.filter(QStringLiteral("mac-auth"))[0].contains(kMac));
        const QString log = f.t.logLines().join('\n');
        QVERIFY(
            log.contains(QStringLiteral("   自动注册GPON-ONT，注册到0/1/3 注册序列号：") + kSnA));
        QVERIFY(
            log.contains(QStringLiteral("   自动注册EPON-ONT，注册到0/4/1 注册序列号：") + kMac));
        QVERIFY(
            log.contains(QStringLiteral("   自动注册GPON-ONT，注册到0/2/5 注册序列号：") + kSnB));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // "注册" of the group "ONT 注册": the form's fields, the operator's
    // description, and the service port from the form-field form.
    void registrationFromTheForm()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // An empty GPON缺省 removes the follow-up command that the next test shows as ont modify.
        f.t.settings.write("基本", "GPON缺省", "");
        f.t.settings.write(
            "基本", "GPON业务流",
            "service-port 递减数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
        f.sim.device().addAutofind(gponFound(3, 2, kSnB));
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(f.type(QStringLiteral("display ont autofind all")));
        // The auto-find reply fills the serial field.
        QCOMPARE(w.text(QStringLiteral("regSerial")), kSnB);
        w.setText(QStringLiteral("regFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("regSlot"), QStringLiteral("3"));
        w.setText(QStringLiteral("regPort"), QStringLiteral("2"));
        // The operator's description replaces the generated GPON-slot-port-id one, as checked
        // below.
        w.setText(QStringLiteral("regDescription"), QStringLiteral("room-101"));
        // The form's VLAN 52 becomes the user VLAN in place of 业务内层's 41 and is saved as
        // 基本/业务VLAN.
        w.setText(QStringLiteral("regServiceVlan"), QStringLiteral("52"));
        auto *button = w.find<QPushButton>(QStringLiteral("regRegister"));
        QVERIFY(button->isEnabled());
        f.t.questions.answer(Answer::Yes); // GPON
        f.t.questions.answer(Answer::Yes); // the script
        button->click();
        olt::sim::Device &d = f.sim.device();
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            findOnt(d, kSnB) && !servicePortsOf(d, *findOnt(d, kSnB)).isEmpty(), 15000);
        QVERIFY(f.settle());
        const SimOnt &ont = *findOnt(d, kSnB);
        QCOMPARE(ont.slot, 3);
        QCOMPARE(ont.port, 2);
        QCOMPARE(ont.description, QStringLiteral("room-101"));
        const QList<SimServicePort> ports = servicePortsOf(d, ont);
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports[0].index, 900);
        QCOMPARE(ports[0].userVlan, QStringLiteral("52"));
        QCOMPARE(f.t.settings.read("基本", "业务VLAN"), QStringLiteral("52"));
        QCOMPARE(f.t.settings.read("基本", "递减数值"), QStringLiteral("899"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // With no service-port template the ONT is registered and nothing else:
    // the newest record (the follow-up, or the registration when the
    // follow-up wrote nothing), the status bar and the console say so.
    void registrationWithoutAServiceTemplateSaysSo_data()
    {
        QTest::addColumn<QString>("portTemplate"); // GPON缺省
        QTest::addColumn<QString>("newest");       // a command of the newest record
        // With GPON缺省 set, its ont modify command is the newest record; slot 3, port 2 and id 0
        // fill "端口号 编号" as "2 0".
        QTest::newRow("port template only") << "ont modify 端口号 编号 desc GPON-槽号-端口号-编号"
                                            << "ont modify 2 0 desc";
        // With no template at all, the newest record is the ont add itself.
        QTest::newRow("no template") << ""
                                     << "ont add 2 sn-auth";
    }
    void registrationWithoutAServiceTemplateSaysSo()
    {
        QFETCH(QString, portTemplate);
        QFETCH(QString, newest);
        ConsoleRig f;
        writeTemplates(f.t.settings);
        f.t.settings.write("基本", "GPON缺省", portTemplate);
        // An empty GPON业务流 leaves no service-port template.
        f.t.settings.write("基本", "GPON业务流", "");
        f.sim.device().addAutofind(gponFound(3, 2, kSnB));
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(f.type(QStringLiteral("display ont autofind all")));
        w.setText(QStringLiteral("regFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("regSlot"), QStringLiteral("3"));
        w.setText(QStringLiteral("regPort"), QStringLiteral("2"));
        w.setText(QStringLiteral("regDescription"), QStringLiteral("room-101"));
        w.setText(QStringLiteral("regServiceVlan"), QStringLiteral("52"));
        f.t.questions.answer(Answer::Yes); // GPON
        f.t.questions.answer(Answer::Yes); // the script
        w.find<QPushButton>(QStringLiteral("regRegister"))->click();
        olt::sim::Device &d = f.sim.device();
        // Only the ONT is awaited, since no service port will be made.
        QTRY_VERIFY_WITH_TIMEOUT(findOnt(d, kSnB), 15000);
        QVERIFY(f.settle());
        QVERIFY(servicePortsOf(d, *findOnt(d, kSnB)).isEmpty());

        const QString notice = QStringLiteral("未配置业务模板，未建立业务流");
        // The recorder's last record is the one that must carry the notice.
        const auto &record = w.session().recorder().records().last();
        QVERIFY2(record.script.contains(newest), qPrintable(record.script));
        QVERIFY(record.finished());
        // The verdict starts with 已执行 and ends with a full-width semicolon followed by the notice.
        QVERIFY2(record.verdictText().startsWith(QStringLiteral("已执行")) &&
                     record.verdictText().endsWith(QStringLiteral("；") + notice),
                 qPrintable(record.verdictText()));
        // The status bar shows the caption, a full-width colon and the verdict.
        QCOMPARE(w.find<QLabel>(QStringLiteral("statusVerdict"))->text(),
                 record.caption + QStringLiteral("：") + record.verdictText());
        QVERIFY(w.console().contains(notice));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // The automatic-registration window: "自动测试" runs a cycle; closing the
    // window turns the switch off and stops the timer.
    void automaticRegistrationWindowRunsACycleAndClosingEndsIt()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // 自动移机 starts on and 自动注册 off; closing the window must leave both off.
        f.t.settings.write("OLT", "自动移机", "真");
        f.t.settings.write("OLT", "自动注册", "假");
        f.sim.device().addAutofind(gponFound(1, 3, kSnA));
        QVERIFY(f.logIn());
        auto &w = f;
        bool timerRanWhileOpen = false;
        // Runs while the dialog is open: records whether the timer is active, clicks the test
        // button, waits for the registration, then rejects the dialog to close it.
        f.onDialog = [&](QDialog &dialog) {
            auto *window = qobject_cast<olt::ui::AutoRegistrationWindow *>(&dialog);
            QVERIFY(window);
            timerRanWhileOpen = w.session().autoRegistrationTimer().isActive();
            QVERIFY(window->testButton()->isEnabled());
            window->testButton()->click();
            OLT_TRY_VERIFY_WITH_TIMEOUT(
                findOnt(f.sim.device(), kSnA) &&
                    !servicePortsOf(f.sim.device(), *findOnt(f.sim.device(), kSnA)).isEmpty(),
                15000);
            dialog.reject();
        };
        // The checks below run once this call returns, after the dialog is closed.
        w.window->openAutoRegistrationWindow();
        QVERIFY(timerRanWhileOpen);
        QVERIFY(findOnt(f.sim.device(), kSnA));
        QVERIFY(!w.session().autoRegistrationTicked());
        QVERIFY(!w.session().autoRegistrationTimer().isActive());
        QCOMPARE(f.t.settings.read("OLT", "自动注册"), QStringLiteral("假"));
        QCOMPARE(f.t.settings.read("OLT", "自动移机"), QStringLiteral("假"));
        QVERIFY(!w.find<QCheckBox>(QStringLiteral("autoRelocateSwitch"))->isChecked());
        QVERIFY(
            f.t.questions.texts().contains(QStringLiteral("自动注册已关闭，功能跟随运行已关闭！")));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // An ONT registered on one port reappears on another: its old registration
    // and service port go without a question, and the next cycle registers it
    // at the new port.
    void relocationMovesTheTerminal()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        f.t.settings.write("基本", "gemport", "1");
        olt::sim::Device &d = f.sim.device();
        SimOnt old;
        old.slot = 1;
        old.port = 3;
        old.sn = kSnA;
        old.srvProfile = 1;
        // The old ONT asks for id 4 and the device must grant it.
        const int oldId = d.addOnt(old, 4);
        QCOMPARE(oldId, 4);
        SimServicePort sp;
        sp.vlan = 300;
        sp.slot = 1;
        sp.port = 3;
        sp.ont = oldId;
        sp.gemport = 1;
        // Service port 77 belongs to the old registration at 0/1/3, id 4.
        QCOMPARE(d.addServicePort(sp, 77), 77);
        // The same serial is now auto-found on 0/2/5.
        d.addAutofind(gponFound(2, 5, kSnA));
        QVERIFY(f.logIn());
        auto &w = f;

        // The relocation switch is turned on first, then the registration switch, whose question
        // is answered Yes.
        w.find<QCheckBox>(QStringLiteral("autoRelocateSwitch"))->click();
        QCOMPARE(f.t.settings.read("OLT", "自动移机"), QStringLiteral("真"));
        f.t.questions.answer(Answer::Yes);
        w.find<QCheckBox>(QStringLiteral("autoRegSwitch"))->click();
        QVERIFY(w.session().autoRegistrationTicked());
        // The number of questions after setup; the first cycle must not add to it.
        const int asked = f.t.questions.shown().size();

        // First cycle: refused as registered elsewhere; the old registration goes.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        // Waits for the old ONT to go; its service port 77 must go with it.
        OLT_TRY_VERIFY_WITH_TIMEOUT(!d.ont(0, 1, 3, oldId), 15000);
        QVERIFY(f.settle());
        QVERIFY(!d.servicePorts().contains(77));
        QVERIFY(!findOnt(d, kSnA));
        QCOMPARE(f.t.questions.shown().size(), asked); // nobody was asked
        // The cycle looked the serial up with by-sn before removing the old registration.
        QVERIFY(d.commandLog().contains(QStringLiteral("display ont info by-sn ") + kSnA));
        QVERIFY(f.t.logLines().join('\n').contains(
            QStringLiteral("   GPON移机删除成功，已删除 0/1/3 ONT号：4 SN：")));

        // Second cycle: registered where it now is, with its service port.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            findOnt(d, kSnA) && !servicePortsOf(d, *findOnt(d, kSnA)).isEmpty(), 15000);
        QVERIFY(f.settle());
        const SimOnt &moved = *findOnt(d, kSnA);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(moved.frame).arg(moved.slot).arg(moved.port),
                 QStringLiteral("0/2/5"));
        const QList<SimServicePort> ports = servicePortsOf(d, moved);
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports[0].slot, 2);
        QCOMPARE(ports[0].port, 5);
        QCOMPARE(d.ontCount(), 1);
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // Delete selected ONT with the multicast question answered Yes: the ONT,
    // its service ports and the IGMP users of its IPTV service port go; other
    // ONTs' users stay.
    void deletingTheSelectedOntCleansUpItsMulticastUsers()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // IPTV is on with outer VLAN 3444, so service ports on that VLAN are the IPTV ports.
        f.t.settings.write("OLT", "开启IPTV", "真");
        f.t.settings.write("基本", "点播外层", "3444");
        f.t.settings.write("基本", "gemport", "1");
        olt::sim::Device &d = f.sim.device();
        // Two ONTs on 0/1/3 with ids 0 and 1.
        for (int id : {0, 1}) {
            SimOnt o;
            o.slot = 1;
            o.port = 3;
            o.sn = id == 0 ? kSnA : kSnB;
            o.srvProfile = 1;
            QCOMPARE(d.addOnt(o, id), id);
        }
        auto addPort = [&d](int index, int vlan, int ont) {
            SimServicePort sp;
            sp.vlan = vlan;
            sp.slot = 1;
            sp.port = 3;
            sp.ont = ont;
            sp.gemport = 1;
            QCOMPARE(d.addServicePort(sp, index), index);
        };
        addPort(19, 300, 0);  // internet
        addPort(20, 3444, 0); // IPTV
        addPort(22, 3444, 1); // the other ONT's IPTV
        // Each IPTV port has one IGMP user, so deleting ONT 0 must leave only the user on port 22.
        d.multicastUsers().append(SimMulticastUser{20, 3501});
        d.multicastUsers().append(SimMulticastUser{22, 3501});
        QVERIFY(f.logIn());
        auto &w = f;

        QVERIFY(f.type(QStringLiteral("display ont info 0 all")));
        // Selects the row whose column 1 reads 0, the ONT with id 0.
        QVERIFY(olt::test::selectRow(w, olt::test::Grid::OntList, 1, QStringLiteral("0")));
        QCOMPARE(w.selectedRow(olt::test::Grid::OntList).value(0), QStringLiteral("0/1/3"));
        const QString serial = w.selectedRow(olt::test::Grid::OntList).value(2);
        QVERIFY(serial.startsWith(kSnA));
        QMenu *menu = w.contextMenuFor(olt::test::Grid::OntList,
                                       w.gridView(olt::test::Grid::OntList).currentIndex());
        QVERIFY(menu);
        auto *action = w.find<QAction>(QStringLiteral("ontDeleteSelected"));
        QVERIFY(action->isEnabled());
        // The action must be the first entry of the 删除ONT submenu in the context menu.
        bool inMenu = false;
        for (QAction *entry : menu->actions())
            if (entry->menu() && entry->text() == QStringLiteral("删除ONT"))
                inMenu = entry->menu()->actions().value(0) == action;
        QVERIFY(inMenu);

        f.t.questions.answer(Answer::Yes); // remove multicast data
        f.t.questions.answer(Answer::Yes); // delete
        f.t.questions.answer(Answer::Yes); // GPON
        action->trigger();
        QVERIFY(f.t.questions.allAnswered());
        OLT_TRY_VERIFY_WITH_TIMEOUT(!d.ont(0, 1, 3, 0), 15000);
        OLT_TRY_VERIFY_WITH_TIMEOUT(d.multicastUsers().size() == 1, 15000);
        QVERIFY(f.settle());
        // Both of ONT 0's service ports go; the other ONT and its port 22 stay.
        QVERIFY(!d.servicePorts().contains(19));
        QVERIFY(!d.servicePorts().contains(20));
        QCOMPARE(d.multicastUsers().first().servicePortIndex, 22);
        QVERIFY(d.ont(0, 1, 3, 1));
        QVERIFY(d.servicePorts().contains(22));
        // The simulator drops a service port's users with the port, so the
        // command itself shows the cleanup ran, and only for the IPTV port.
        QCOMPARE(d.commandLog().filter(QStringLiteral("igmp user delete service-port ")),
                 QStringList{QStringLiteral("igmp user delete service-port 20")});
        QVERIFY(f.t.logLines().last().endsWith(
            QStringLiteral("   删除ONT命令已发送，编号：0序列号：") + serial));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // "删除" of "ONT 详细" deletes the ONT named by the detail fields.
    void deletingByNumber()
    {
        ConsoleRig f;
        f.t.settings.write("基本", "gemport", "1");
        olt::sim::Device &d = f.sim.device();
        SimOnt o;
        o.slot = 2;
        o.port = 7;
        o.sn = kSnB;
        o.srvProfile = 1;
        // ONT 5 on 0/2/7, with service port 30 below.
        QCOMPARE(d.addOnt(o, 5), 5);
        SimServicePort sp;
        sp.vlan = 300;
        sp.slot = 2;
        sp.port = 7;
        sp.ont = 5;
        sp.gemport = 1;
        QCOMPARE(d.addServicePort(sp, 30), 30);
        QVERIFY(f.logIn());
        auto &w = f;
        // The detail fields name 0/2/7, id 5, the ONT added above.
        w.setText(QStringLiteral("ontDetailFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("ontDetailSlot"), QStringLiteral("2"));
        w.setText(QStringLiteral("ontDetailPort"), QStringLiteral("7"));
        w.setText(QStringLiteral("ontDetailOnt"), QStringLiteral("5"));
        auto *button = w.find<QPushButton>(QStringLiteral("ontDetailDelete"));
        QVERIFY(button->isEnabled());
        // One question, the confirmation whose text is checked below.
        f.t.questions.answer(Answer::Yes);
        button->click();
        QVERIFY(f.t.questions.texts().contains(
            QStringLiteral("确实要删除  框/槽/端口：0/2/7 编号：5  的ONT设备？")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(!d.ont(0, 2, 7, 5), 15000);
        // The ONT's service port is removed along with it.
        QVERIFY(!d.servicePorts().contains(30));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }
};

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"

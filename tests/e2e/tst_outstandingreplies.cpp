#include "e2e/RegistrationSupport.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include "base/EventHold.h"
#include "sim/Simulator.h"
#include "ui/pages/OpticalTab.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using olt::base::Answer;
using olt::sim::SimAutofind;
using olt::sim::SimOnt;
using olt::sim::SimServicePort;
using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

using olt::test::kMac;
using olt::test::kSnA;
using olt::test::kSnB;

const QString kAutoFind = QStringLiteral("display ont autofind all");

SimAutofind found(int slot, int port, const QString &sn, const QString &mac = {})
{
    SimAutofind a;
    a.epon = !mac.isEmpty();
    a.slot = slot;
    a.port = port;
    a.sn = sn;
    a.mac = mac;
    return a;
}

olt::ui::OpticalTab &optical(ConsoleRig &f)
{
    return *f.window->findChild<olt::ui::OpticalTab *>(QStringLiteral("opticalTab"));
}

bool switchAutomaticRegistrationOn(ConsoleRig &f)
{
    f.t.questions.answer(Answer::Yes);
    auto *box = f.find<QCheckBox>(QStringLiteral("autoRegSwitch"));
    if (!box)
        return false;
    box->click();
    return box->isChecked();
}

// Drops what the OLT sends from the moment the console first writes a
// script holding `text`; the test unmutes once the reply has gone by.
void loseTheReplyTo(ConsoleRig &f, const QString &text)
{
    auto armed = std::make_shared<bool>(true);
    QObject::connect(&f.session().recorder(), &olt::verdicts::OperationRecorder::recordAdded,
                     f.relay.get(), [&f, text, armed](int row) {
                         if (*armed &&
                             f.session().recorder().records().at(row).script.contains(text)) {
                             *armed = false;
                             f.relay->setMuted(true);
                         }
                     });
}

// The reply to the command holding `echo` has been dropped, up to its prompt.
bool droppedUpToThePrompt(ConsoleRig &f, const QByteArray &echo)
{
    const QByteArray &dropped = f.relay->dropped();
    const qsizetype at = dropped.indexOf(echo);
    return at >= 0 && dropped.indexOf("(config)#", at) > at;
}

} // namespace

class TestOutstandingReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A cycle's auto-find answer that never comes holds the optical polling
    // up only until the reply time-out ("其他"/"应答超时") has passed.
    void aLostCycleReplyHoldsPollingUpUntilTheTimeout()
    {
        ConsoleRig f;
        f.t.settings.write("其他", "应答超时", "20");
        SimOnt o;
        o.slot = 1;
        o.port = 0;
        o.sn = kSnB;
        o.srvProfile = 1;
        f.sim.device().addOnt(o, 0);
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(w.grid(olt::test::Grid::OntList).rowCount(), 1, 15000);
        QVERIFY(f.settle());
        QVERIFY(switchAutomaticRegistrationOn(f));

        f.relay->setMuted(true);
        QVERIFY(f.press(QStringLiteral("autoTest")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(droppedUpToThePrompt(f, "autofind"), 15000);
        f.relay->setMuted(false);

        QVERIFY(!optical(f).tick());
        f.t.clock.advance(19);
        QVERIFY(!optical(f).tick());
        f.t.clock.advance(1);
        QVERIFY(optical(f).tick());
        QVERIFY(f.settle());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // The flag goes with the connection it was raised on.
    void aNewConnectionEndsTheCycle()
    {
        ConsoleRig f;
        SimOnt o;
        o.slot = 1;
        o.port = 0;
        o.sn = kSnB;
        o.srvProfile = 1;
        f.sim.device().addOnt(o, 0);
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontListChassisQuery")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(w.grid(olt::test::Grid::OntList).rowCount(), 1, 15000);
        QVERIFY(f.settle());
        QVERIFY(switchAutomaticRegistrationOn(f));

        f.relay->setMuted(true);
        QVERIFY(f.press(QStringLiteral("autoTest")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(droppedUpToThePrompt(f, "autofind"), 15000);
        QVERIFY(!optical(f).tick());
        f.relay->setMuted(false);
        w.consolePanel().reconnectToOlt();
        QVERIFY(f.settle());
        QVERIFY(optical(f).tick());
        QVERIFY(f.settle());
    }

    // An automatic registration whose answer was lost: once the time-out
    // has passed, a refusal of the same terminal's "ont add" typed by hand
    // is the operator's own, and starts no relocation.
    void aLostRegistrationReplyStartsNoLaterRelocation()
    {
        ConsoleRig f;
        olt::test::writeTechnologyTemplates(f.t.settings);
        f.t.settings.write("OLT", "自动移机", "真");
        olt::sim::Device &d = f.sim.device();
        SimOnt o;
        o.slot = 1;
        o.port = 0;
        o.sn = kSnA;
        o.srvProfile = 1;
        d.addOnt(o, 4);
        d.addAutofind(found(2, 5, kSnA)); // the terminal, moved
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(switchAutomaticRegistrationOn(f));

        loseTheReplyTo(f, QStringLiteral("ont add 5 sn-auth ") + kSnA);
        QVERIFY(f.press(QStringLiteral("autoTest")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(droppedUpToThePrompt(f, "ont add 5 sn-auth"), 15000);
        f.relay->setMuted(false);
        QVERIFY(d.ont(0, 1, 0, 4));

        f.t.clock.advance(30);
        QVERIFY(f.type(QStringLiteral("interface gpon 0/2\nont add 5 sn-auth %1 omci "
                                      "ont-lineprofile-id 1 ont-srvprofile-id 1\nquit")
                           .arg(kSnA)));
        QVERIFY(f.console().contains(QStringLiteral("序列码已经存在")));
        QVERIFY(f.settle());
        QVERIFY(d.commandLog().filter(QStringLiteral("display ont info by-sn")).isEmpty());
        QVERIFY(d.ont(0, 1, 0, 4));
        QVERIFY(w.session().registration().relocationQueryIdentity.isEmpty());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // A cycle's auto-find answer held while a manual EPON registration asks
    // its questions registers a GPON terminal right after the manual one was
    // sent. Each "ont add" answer is still handled with the technology and
    // port of its own script: one EPON service port for the manual ONT, one
    // GPON service port for the automatic one.
    void heldCycleReplyDuringAManualRegistration()
    {
        olt::sim::SimOptions options;
        options.splitAt = {1};
        options.pieceDelayMs = 20;
        ConsoleRig f(options);
        olt::test::writeTechnologyTemplates(f.t.settings);
        olt::sim::Device &d = f.sim.device();
        d.addAutofind(found(2, 5, kSnB));
        d.addAutofind(found(4, 1, {}, kMac));
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(f.type(kAutoFind)); // the list, switch still off
        QVERIFY(switchAutomaticRegistrationOn(f));
        QVERIFY(olt::test::selectRow(w, olt::test::Grid::AutoFound, 1, QStringLiteral("0/4/1")));

        olt::base::EventHold &hold = f.t.questions.eventHold();
        bool held = false;
        f.t.questions.setWhileOpen([&](const olt::test::ScriptedQuestions::Shown &shown) {
            if (shown.text != QStringLiteral("GPON选是，EPON选否"))
                return;
            // The cycle's answer arrives while the question is open.
            OLT_TRY_VERIFY_WITH_TIMEOUT(hold.waiting() > 0, 15000);
            held = true;
        });
        QVERIFY(f.press(QStringLiteral("autoTest")));
        f.t.questions.answer(Answer::No);  // EPON
        f.t.questions.answer(Answer::Yes); // the script
        w.find<QAction>(QStringLiteral("autoFoundRegisterOmci"))->trigger();
        QVERIFY(held);
        f.t.questions.setWhileOpen({});

        auto servicePorts = [&d](const SimOnt *o) {
            return o ? d.servicePortsOf(o->frame, o->slot, o->port, o->id)
                     : QList<SimServicePort>();
        };
        OLT_TRY_VERIFY_WITH_TIMEOUT(!servicePorts(d.findByMac(kMac)).isEmpty() &&
                                        !servicePorts(d.findBySn(kSnB)).isEmpty(),
                                    15000);
        QVERIFY(f.settle());
        const SimOnt *manual = d.findByMac(kMac);
        const SimOnt *automatic = d.findBySn(kSnB);
        QCOMPARE(QStringLiteral("%1/%2").arg(manual->slot).arg(manual->port),
                 QStringLiteral("4/1"));
        QCOMPARE(QStringLiteral("%1/%2").arg(automatic->slot).arg(automatic->port),
                 QStringLiteral("2/5"));
        const QList<SimServicePort> manualPorts = servicePorts(manual);
        QCOMPARE(manualPorts.size(), 1);
        QVERIFY(manualPorts.first().epon);
        QCOMPARE(manual->description, QStringLiteral("EPON-4-1-%1").arg(manual->id));
        const QList<SimServicePort> automaticPorts = servicePorts(automatic);
        QCOMPARE(automaticPorts.size(), 1);
        QVERIFY(!automaticPorts.first().epon);
        QCOMPARE(automatic->description, QStringLiteral("GPON-2-5-%1").arg(automatic->id));
        QCOMPARE(d.servicePorts().size(), 2);
        QCOMPARE(f.t.questions.unexpected(), 0);
    }
};

QTEST_MAIN(TestOutstandingReplies)
#include "tst_outstandingreplies.moc"

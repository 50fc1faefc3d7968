#include "e2e/RegistrationSupport.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include "base/EventHold.h"
#include "connection/OltLink.h"
#include "replies/GridModel.h"
#include "sim/Simulator.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using olt::base::Answer;
using olt::sim::SimAutofind;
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

} // namespace

class TestModalHold : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The OLT answers while a question is open; its reply reaches the console
    // (and the dispatcher behind it) only once the question is answered.
    void repliesWaitWhileAQuestionIsOpen()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto &w = f;
        olt::base::EventHold &hold = f.t.questions.eventHold();
        QString consoleWhileOpen;
        bool checked = false;
        f.t.questions.setWhileOpen([&](const olt::test::ScriptedQuestions::Shown &) {
            QVERIFY(hold.held());
            consoleWhileOpen = f.console();
            QVERIFY(w.session().link().send(kAutoFind + QStringLiteral("\r\n")));
            // The simulator has answered, and the answer waits.
            OLT_TRY_VERIFY_WITH_TIMEOUT(hold.waiting() > 0, 15000);
            QVERIFY(f.settle()); // anything that would slip through has arrived
            QCOMPARE(f.console(), consoleWhileOpen);
            checked = true;
        });
        f.t.questions.answer(Answer::Cancel);
        QVERIFY(!w.window->confirmExit());
        QVERIFY(checked);
        QVERIFY(!hold.held());
        OLT_TRY_VERIFY_WITH_TIMEOUT(f.console().size() > consoleWhileOpen.size(), 15000);
        QVERIFY(f.settle());
        QVERIFY(f.console().mid(consoleWhileOpen.size()).contains(QStringLiteral("ont autofind")));
        QCOMPARE(hold.waiting(), 0);
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // A manual EPON registration sets the technology flag, then asks for its
    // script; ticks during that question wait, and run once afterwards. The
    // manual registration's service port is built from the EPON templates,
    // not from those of the GPON terminal the cycle registers.
    void tickDuringAManualRegistrationWaitsForItsQuestion()
    {
        // The cycle's query goes out right behind the registration; a pause
        // inside each write keeps one reply's prompt and the next echo in
        // chunks of their own, as a remote OLT's would be.
        olt::sim::SimOptions options;
        options.splitAt = {1};
        options.pieceDelayMs = 20;
        ConsoleRig f(options);
        olt::test::writeTechnologyTemplates(f.t.settings);
        f.t.settings.write("基本", "周期", "1");
        olt::sim::Device &d = f.sim.device();
        d.addAutofind(found(1, 3, kSnA));
        d.addAutofind(found(2, 5, kSnB));
        d.addAutofind(found(4, 1, {}, kMac));
        QVERIFY(f.logIn());
        auto &w = f;

        f.t.questions.answer(Answer::Yes);
        w.find<QCheckBox>(QStringLiteral("autoRegSwitch"))->click();
        QVERIFY(w.session().autoRegistrationTimer().isActive());
        // A first cycle registers the first terminal and fills the list.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        OLT_TRY_VERIFY_WITH_TIMEOUT(d.findBySn(kSnA), 15000);
        QVERIFY(f.settle());
        const qsizetype queriesBefore = d.commandLog().filter(kAutoFind).size();

        QVERIFY(olt::test::selectRow(w, olt::test::Grid::AutoFound, 1, QStringLiteral("0/4/1")));
        bool ticked = false;
        f.t.questions.setWhileOpen([&](const olt::test::ScriptedQuestions::Shown &shown) {
            if (shown.title != QStringLiteral("是否要执行以下脚本"))
                return;
            for (int i = 0; i < 3; ++i)
                QVERIFY(QMetaObject::invokeMethod(&w.session().autoRegistrationTimer(), "timeout"));
            QVERIFY(f.settle()); // whatever a tick would start has its time
            QCOMPARE(d.commandLog().filter(kAutoFind).size(), queriesBefore);
            QVERIFY(!d.findBySn(kSnB));
            ticked = true;
        });
        f.t.questions.answer(Answer::No);  // EPON
        f.t.questions.answer(Answer::Yes); // the script
        w.find<QAction>(QStringLiteral("autoFoundRegisterOmci"))->trigger();
        QVERIFY(ticked);
        f.t.questions.setWhileOpen({});

        // The waiting tick's cycle registers the next GPON terminal.
        auto cycleRegistered = [&] {
            return !d.commandLog().filter(QStringLiteral("sn-auth ") + kSnB).isEmpty();
        };
        OLT_TRY_VERIFY_WITH_TIMEOUT(d.findByMac(kMac) && cycleRegistered(), 15000);
        // Three missed ticks, one cycle.
        QCOMPARE(d.commandLog().filter(kAutoFind).size(), queriesBefore + 1);
        const QStringList log = d.commandLog();
        qsizetype manualAdd = -1;
        for (qsizetype i = 0; i < log.size() && manualAdd < 0; ++i)
            if (log[i].contains(QStringLiteral("ont add ")) && log[i].contains(kMac))
                manualAdd = i;
        QVERIFY(manualAdd >= 0);
        // The follow-up of the manual registration is the next description written.
        const QStringList after =
            log.mid(manualAdd).filter(QRegularExpression(QStringLiteral("desc [GE]PON-")));
        QVERIFY(!after.isEmpty());
        QVERIFY2(after.first().contains(QStringLiteral("desc EPON-")), qPrintable(after.first()));
        QCOMPARE(log.filter(QStringLiteral("desc EPON-")).size(), 1);
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // Whatever was outstanding belongs to the connection it was sent on.
    void losingOrRenewingTheConnectionForgetsOutstandingState()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto &w = f;
        auto outstanding = [&] {
            olt::provisioning::RegistrationState &s = w.session().registration();
            s.relocationQueryIdentity = kSnA;
            s.autoRegistrationOutstanding = true;
            s.lastAutoIdentity = kSnA;
            s.lastAutoFsp = QStringLiteral("0/1/3");
            s.multicastCleanup = true;
        };
        auto forgotten = [&] {
            const olt::provisioning::RegistrationState &s = w.session().registration();
            return s.relocationQueryIdentity.isEmpty() && !s.autoRegistrationOutstanding &&
                   s.lastAutoIdentity.isEmpty() && s.lastAutoFsp.isEmpty() && !s.multicastCleanup;
        };
        auto *status =
            w.window->statusBar()->findChild<QLabel *>(QStringLiteral("statusConnection"));
        QVERIFY(status);

        outstanding();
        f.sim.dropConnections();
        OLT_TRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("未连接"), 15000);
        QVERIFY(forgotten());

        outstanding();
        w.consolePanel().reconnectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("已连接"), 15000);
        QVERIFY(forgotten());
        QVERIFY(f.settle());
    }

    // What the operator sends is counted; what the console sends by itself
    // (login, paging answers, cycles, follow-ups) is not.
    void onlyOperatorCommandsAreCounted()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto &w = f;
        QCOMPARE(w.session().registration().operatorCommands, quint64(0));
        QVERIFY(f.type(kAutoFind));
        QCOMPARE(w.session().registration().operatorCommands, quint64(1));
        f.t.questions.answer(Answer::Yes);
        w.find<QCheckBox>(QStringLiteral("autoRegSwitch"))->click();
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        QVERIFY(f.settle());
        QCOMPARE(w.session().registration().operatorCommands, quint64(1));
    }
};

QTEST_MAIN(TestModalHold)
#include "tst_modalhold.moc"

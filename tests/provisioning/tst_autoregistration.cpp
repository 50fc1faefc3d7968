/*
 * Tests the automatic registration switch, its period field and its timer, all driven through a
 * Rig of test doubles. switchOn asks a Yes/No question and only then starts the timer and stores
 * the switch, and switchOff stops it and clears the related switches. Each timer tick runs one
 * cycle that writes the autofind query, reconnecting and resending once if the write is refused.
 * Ticks that arrive while a box holds events collapse into one waiting tick, which runs after the
 * box closes unless the switch was turned off first. Periods are read in minutes, decimals
 * included, and any unusable value stops the timer and leaves a note on the window.
 */
#include "FakeRegistrationWindow.h"
#include "provisioning/AutoRegistration.h"
#include "support/TestContext.h"

#include "operations/RegistrationPeriod.h"

#include <QSignalSpy>
#include <QTest>

using namespace olt;
using namespace olt::provisioning;

namespace {

// The one command each cycle writes; sent lines are compared with it exactly, CRLF included.
const QString kQuery = QStringLiteral("display ont autofind all\r\n");

// Members are built in declaration order, so autoReg is built last from the context, connector,
// window and timer above it, and is destroyed first.
struct Rig
{
    test::TestContext t;
    test::FakeRegistrationWindow window;
    test::FakeConnector connector;
    QTimer timer;
    AutoRegistration autoReg{t.ctx(), connector, window, timer};
};

} // namespace

class TestAutoRegistration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The period is in minutes and the interval is period × 60000 ms, with 0 meaning stopped.
    // "100000" would give 6,000,000,000 ms, more than an int holds, so it is capped at INT_MAX.
    void interval_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("ms");
        QTest::newRow("1 minute") << "1" << 60000;
        QTest::newRow("2 minutes") << "2" << 120000;
        QTest::newRow("0 stops") << "0" << 0;
        QTest::newRow("empty stops") << "" << 0;
        QTest::newRow("text stops") << "abc" << 0;
        QTest::newRow("negative stops") << "-3" << 0;
        QTest::newRow("longer than a timer holds") << "100000" << std::numeric_limits<int>::max();
    }
    void interval()
    {
        QFETCH(QString, period);
        QFETCH(int, ms);
        QCOMPARE(AutoRegistration::intervalFor(period), ms);
    }

    // On Yes, switchOn returns true and shows exactly one Yes/No box without an icon. It then
    // starts the timer at 2 × 60000 = 120000 ms and stores the switch as 真.
    void switchOnYes()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        QVERIFY(r.autoReg.switchOn("2"));
        QCOMPARE(r.t.questions.texts(),
                 QStringList{"程序将周期性执行ONT注册命令，如需其他操作请务必关闭自动注册！\r\n"
                             "自动注册功能跟随软件启动运行，是否继续？"});
        QCOMPARE(r.t.questions.shown().at(0).icon, base::Icon::None);
        QCOMPARE(r.t.questions.shown().at(0).buttons, base::Buttons::YesNo);
        QVERIFY(r.autoReg.running());
        QCOMPARE(r.autoReg.interval(), 120000);
        QCOMPARE(r.t.settings.read("OLT", "自动注册"), QStringLiteral("真"));
        QVERIFY(r.window.autoTicked);
    }

    // On No, the window's box is unticked. Reading with the default "unset" proves that no value
    // at all was written, not even 假.
    void switchOnDeclined()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::No);
        QVERIFY(!r.autoReg.switchOn("2"));
        QVERIFY(!r.autoReg.running());
        QVERIFY(!r.window.autoTicked);
        QCOMPARE(r.t.settings.read("OLT", "自动注册", "unset"), QStringLiteral("unset"));
    }

    // Switching off stops the timer and stores 假 under all three keys. It unticks the window's
    // IPTV and relocation boxes, and its closing notice is the last question text.
    void switchOff()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        r.autoReg.switchOn("1");
        // Both are stored on first, so the checks below can show switchOff writing them off.
        r.t.settings.writeSwitch("OLT", "开启IPTV", true);
        r.t.settings.writeSwitch("OLT", "自动移机", true);
        // The box is unticked first, as the user's click would have done, before switchOff runs.
        r.window.autoTicked = false;
        r.autoReg.switchOff();
        QVERIFY(!r.autoReg.running());
        QCOMPARE(r.autoReg.interval(), 0);
        QCOMPARE(r.t.questions.texts().last(),
                 QStringLiteral("自动注册已关闭，功能跟随运行已关闭！"));
        QCOMPARE(r.t.settings.read("OLT", "自动注册"), QStringLiteral("假"));
        QCOMPARE(r.t.settings.read("OLT", "开启IPTV"), QStringLiteral("假"));
        QCOMPARE(r.t.settings.read("OLT", "自动移机"), QStringLiteral("假"));
        QVERIFY(!r.window.iptvTicked);
        QVERIFY(!r.window.relocationTicked);
    }

    // periodChanged always stores the text under 基本/周期. With the switch unticked it leaves the
    // timer stopped.
    void periodChanges()
    {
        Rig r;
        r.autoReg.periodChanged("3"); // switch off: stored, timer untouched
        QCOMPARE(r.t.settings.read("基本", "周期"), QStringLiteral("3"));
        QVERIFY(!r.autoReg.running());

        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        r.autoReg.switchOn("3");
        // A running timer takes the new period at once: 5 × 60000 = 300000 ms.
        r.autoReg.periodChanged("5");
        QCOMPARE(r.autoReg.interval(), 300000);
        r.autoReg.periodChanged("0"); // stops while the switch stays on
        QVERIFY(!r.autoReg.running());
        QVERIFY(r.window.autoTicked);
        QCOMPARE(r.t.settings.read("基本", "周期"), QStringLiteral("0"));
    }

    // The IPTV and relocation switches are written the moment they change, with no switchOn and no
    // question.
    void switchesStoredAtOnce()
    {
        Rig r;
        r.autoReg.iptvChanged(true);
        r.autoReg.relocationChanged(true);
        QCOMPARE(r.t.settings.read("OLT", "开启IPTV"), QStringLiteral("真"));
        QCOMPARE(r.t.settings.read("OLT", "自动移机"), QStringLiteral("真"));
        r.autoReg.relocationChanged(false);
        QCOMPARE(r.t.settings.read("OLT", "自动移机"), QStringLiteral("假"));
    }

    // A refused write makes the cycle connect once and resend, so the query is sent twice. An
    // accepted write sends it once and never connects.
    void cycle_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("connects");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("write accepted") << true << 0 << QStringList{kQuery};
        QTest::newRow("write refused: reconnect and resend once")
            << false << 1 << QStringList{kQuery, kQuery};
    }
    void cycle()
    {
        QFETCH(bool, accepted);
        QFETCH(int, connects);
        QFETCH(QStringList, sent);
        Rig r;
        // The channel double accepts or refuses every write according to this flag.
        r.t.channel.setAccept(accepted);
        r.autoReg.runCycle();
        QCOMPARE(r.connector.connects, connects);
        QCOMPARE(r.t.channel.sent(), sent);
    }

    // Emitting the timer's timeout by hand stands in for a real tick. QTRY waits because the cycle
    // may run from the event loop and not inside invokeMethod.
    void timerTickRunsACycle()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        r.autoReg.switchOn("1"); // a minute: only the tick fired by hand below can send
        QVERIFY(r.t.channel.sent().isEmpty());
        QVERIFY(QMetaObject::invokeMethod(&r.timer, "timeout"));
        QTRY_VERIFY_WITH_TIMEOUT(!r.t.channel.sent().isEmpty(), 10000);
        QCOMPARE(r.t.channel.sent().first(), kQuery);
    }

    // Ticks while a box is open: one cycle once it has closed.
    void ticksDuringABoxRunOnceAfterIt()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        r.autoReg.switchOn("1");
        {
            // While the guard lives, events are held as a modal box would hold them. All three
            // ticks only set the waiting flag.
            base::EventHold::Guard box(r.t.questions.eventHold());
            for (int i = 0; i < 3; ++i)
                QVERIFY(QMetaObject::invokeMethod(&r.timer, "timeout"));
            QVERIFY(r.t.channel.sent().isEmpty());
            QVERIFY(r.autoReg.tickWaiting());
        }
        // Once the guard leaves scope, the waiting tick runs exactly one cycle.
        QTRY_COMPARE(r.t.channel.sent(), QStringList{kQuery});
        QVERIFY(!r.autoReg.tickWaiting());
        // An extra pass of the event loop proves that no second cycle was queued behind the first.
        QCoreApplication::processEvents();
        QCOMPARE(r.t.channel.sent(), QStringList{kQuery});
    }

    // switchOff clears a tick that is already waiting, so nothing is sent once the box closes.
    void aWaitingTickIsVoidOnceSwitchedOff()
    {
        Rig r;
        r.window.autoTicked = true;
        r.t.questions.answer(base::Answer::Yes);
        r.autoReg.switchOn("1");
        {
            base::EventHold::Guard box(r.t.questions.eventHold());
            QVERIFY(QMetaObject::invokeMethod(&r.timer, "timeout"));
            r.autoReg.switchOff();
        }
        QTRY_VERIFY(!r.autoReg.tickWaiting());
        QVERIFY(r.t.channel.sent().isEmpty());
    }

    // sentAtSignal starts non-empty, so the compare with an empty list fails if cycleStarting
    // never fires.
    void cycleStartingComesBeforeTheQuery()
    {
        Rig r;
        QStringList sentAtSignal{"not emitted"};
        connect(&r.autoReg, &AutoRegistration::cycleStarting, this,
                [&] { sentAtSignal = r.t.channel.sent(); });
        r.autoReg.runCycle();
        QCOMPARE(sentAtSignal, QStringList{});
        QCOMPARE(r.t.channel.sent(), QStringList{kQuery});
    }

    // The switch, the period field and start-up's resume read the period one
    // way, decimals included, and say so when it leaves the timer stopped.
    void periodIsReadOneWay_data()
    {
        // 1.5 minutes gives 90000 ms. Text and zero give 0, which stops the timer.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("ms");
        for (const char *how : {"switch", "field"}) {
            QTest::addRow("%s 1.5", how) << how << "1.5" << 90000;
            QTest::addRow("%s 2", how) << how << "2" << 120000;
            QTest::addRow("%s abc", how) << how << "abc" << 0;
            QTest::addRow("%s 0", how) << how << "0" << 0;
        }
    }
    // The switch stays ticked whatever the period. A usable period leaves no note, and an unusable
    // one leaves exactly the note built from that text.
    void periodIsReadOneWay()
    {
        QFETCH(QString, how);
        QFETCH(QString, period);
        QFETCH(int, ms);
        Rig r;
        r.window.autoTicked = true;
        if (how == "switch") {
            r.t.questions.answer(base::Answer::Yes);
            QVERIFY(r.autoReg.switchOn(period));
        } else {
            // With the window's box ticked, periodChanged alone sets the interval, and no answer
            // is queued for it.
            r.autoReg.periodChanged(period);
        }
        QCOMPARE(r.autoReg.interval(), ms);
        QVERIFY(r.window.autoTicked);
        QCOMPARE(r.window.notes,
                 ms > 0 ? QStringList{} : QStringList{operations::unusablePeriodNote(period)});
    }
};

QTEST_GUILESS_MAIN(TestAutoRegistration)
#include "tst_autoregistration.moc"

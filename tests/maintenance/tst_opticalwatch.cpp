/*
 * Exercises OpticalWatch, which keeps a list of known PON ports, reads one port's optical info per
 * tick, and turns recorded ONT receive levels into alarm texts and a per-ONT history. Ports are
 * learnt from registration rows or optical rows, and board rows decide the interface type used in
 * the read script. An optional busy callback makes ticks skip. An alarm is raised once on entering
 * an out-of-range state and again only after a return to range.
 */
#include "maintenance/OpticalWatch.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using maintenance::OpticalWatch;
using replies::OpticalRow;

namespace {

// Builds an optical row with only the port, ONT id and ONT receive power set; the other fields
// stay default.
OpticalRow reading(const QString &fsp, const QString &id, const QString &rx)
{
    OpticalRow row;
    row.fsp = fsp;
    row.ontId = id;
    row.rxPower = rx;
    return row;
}

replies::OntRow registered(const QString &fsp)
{
    replies::OntRow row;
    row.fsp = fsp;
    return row;
}

} // namespace

class TestOpticalWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ticksReadOnePortEachInTurn()
    {
        test::TestContext t;
        base::OpContext ctx = t.ctx();
        OpticalWatch watch(ctx, {});
        QCOMPARE(watch.tick(), QString()); // no port known yet
        QVERIFY(t.channel.sent().isEmpty());

        // Duplicates, the malformed bad and the four-part 0/1/2/3 are dropped, and 0/2/0 sorts
        // before 0/11/2 by number, not by text.
        watch.notePorts({registered("0/11/2"), registered("0/2/0"), registered("0/2/0"),
                         registered("bad"), registered("0/1/2/3"), registered("0/11/2")});
        watch.noteBoards({replies::BoardRow{11, "11", "H802EPBD", "正常", true}});
        QCOMPARE(watch.ports(), (QStringList{"0/2/0", "0/11/2"}));
        QCOMPARE(watch.tick(), QStringLiteral("0/2/0"));
        QCOMPARE(watch.tick(), QStringLiteral("0/11/2"));
        QCOMPARE(watch.tick(), QStringLiteral("0/2/0"));
        // Slot 11, which has a board row, is read over epon, while slot 2, which has none, uses
        // gpon. The third tick wraps back to the first port.
        QCOMPARE(t.channel.sent(),
                 (QStringList{"interface gpon 0/2\r\ndisplay ont optical-info 0 all | "
                              "no-more\r\ny\r\nquit\r\n",
                              "interface epon 0/11\r\ndisplay ont optical-info 2 all | "
                              "no-more\r\ny\r\nquit\r\n",
                              "interface gpon 0/2\r\ndisplay ont optical-info 0 all | "
                              "no-more\r\ny\r\nquit\r\n"}));
    }

    void aPortLearntLaterKeepsTheTurn()
    {
        test::TestContext t;
        base::OpContext ctx = t.ctx();
        OpticalWatch watch(ctx, {});
        watch.notePorts({registered("0/1/5")});
        QCOMPARE(watch.tick(), QStringLiteral("0/1/5"));
        // Port 0/1/1 sorts ahead of 0/1/5, so after 0/1/5 the turn wraps round to it.
        watch.notePorts(QList<OpticalRow>{reading("0/1/1", "0", "-20")});
        QCOMPARE(watch.tick(), QStringLiteral("0/1/1"));
        QCOMPARE(watch.tick(), QStringLiteral("0/1/5"));
    }

    void busyTicksAreSkippedNotQueued()
    {
        test::TestContext t;
        base::OpContext ctx = t.ctx();
        bool busy = true;
        OpticalWatch watch(ctx, [&busy] { return busy; });
        watch.notePorts({registered("0/1/0"), registered("0/1/1")});
        QCOMPARE(watch.tick(), QString());
        QCOMPARE(watch.tick(), QString());
        QVERIFY(t.channel.sent().isEmpty());
        // Busy ticks return empty, send nothing and are only counted. Once the callback clears,
        // the next tick starts at the first port with a single send.
        QCOMPARE(watch.skippedTicks(), 2);
        busy = false;
        QCOMPARE(watch.tick(), QStringLiteral("0/1/0"));
        QCOMPARE(t.channel.sent().size(), 1);
    }

    void oneAlarmPerCrossing()
    {
        test::TestContext t;
        base::OpContext ctx = t.ctx();
        OpticalWatch watch(ctx, {});
        const replies::OpticalThresholds limits;
        // With the default limits, -20.00 is in range, -28.10 is too weak and -6.50 is too strong.
        // The alarm shows - for the missing OLT receive value.
        QVERIFY(watch.record({reading("0/1/0", "3", "-20.00")}, limits).isEmpty());
        QCOMPARE(watch.record({reading("0/1/0", "3", "-28.10")}, limits),
                 QStringList{"光功率过低：0/1/0 ONT 3，ONT接收 -28.10 dBm，OLT接收 -"});
        QVERIFY(watch.record({reading("0/1/0", "3", "-28.30")}, limits).isEmpty());
        // No reading (offline) neither ends nor starts a crossing.
        QVERIFY(watch.record({reading("0/1/0", "3", "")}, limits).isEmpty());
        QVERIFY(watch.record({reading("0/1/0", "3", "-28.20")}, limits).isEmpty());
        // Too strong straight after too weak is still an alarm state: no new message.
        QVERIFY(watch.record({reading("0/1/0", "3", "-6.00")}, limits).isEmpty());
        QVERIFY(watch.record({reading("0/1/0", "3", "-20.00")}, limits).isEmpty());
        // After -20.00 brought the ONT back in range, -6.50 is a new crossing and raises one
        // alarm.
        QCOMPARE(watch.record({reading("0/1/0", "3", "-6.50")}, limits).size(), 1);
        // Another ONT has its own state.
        QCOMPARE(watch.record({reading("0/1/0", "4", "-29.00")}, limits).size(), 1);
    }

    void historyIsBounded()
    {
        test::TestContext t;
        base::OpContext ctx = t.ctx();
        OpticalWatch watch(ctx, {});
        const replies::OpticalThresholds limits;
        // Readings go -20.00, -20.01 and so on, one hundredth lower each time.
        for (int i = 0; i < OpticalWatch::kHistory + 5; ++i)
            watch.record({reading("0/1/0", "3", QString::number(-20.0 - i * 0.01, 'f', 2))},
                         limits);
        const QList<OpticalWatch::Reading> kept = watch.history("0/1/0", "3");
        QCOMPARE(kept.size(), OpticalWatch::kHistory);
        // Five readings past kHistory drop indices 0 to 4, so the first kept is index 5, which is
        // -20.05. QCOMPARE on doubles is fuzzy, so the values built from text still match.
        QCOMPARE(*kept.first().rx, -20.05); // the oldest five went
        QCOMPARE(*kept.last().rx, -20.0 - (OpticalWatch::kHistory + 4) * 0.01);
        QVERIFY(!kept.last().oltRx);
        QVERIFY(watch.history("0/1/0", "4").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOpticalWatch)
#include "tst_opticalwatch.moc"

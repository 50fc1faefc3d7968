#include "base/EventHold.h"

#include <QCoreApplication>
#include <QTest>

using olt::base::EventHold;

class TestEventHold : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsAtOnceWhenNothingIsHeld()
    {
        EventHold hold;
        QStringList ran;
        hold.deliver(this, [&] { ran << "a"; });
        QCOMPARE(ran, QStringList{"a"});
    }

    // Nested boxes: the events wait for the last one, then for the code that
    // showed it to finish, and run in arrival order.
    void waitsForTheLastBoxAndTheEventLoop()
    {
        EventHold hold;
        QStringList ran;
        {
            EventHold::Guard outer(hold);
            hold.deliver(this, [&] { ran << "a"; });
            {
                EventHold::Guard inner(hold);
                hold.deliver(this, [&] { ran << "b"; });
            }
            QVERIFY(hold.held());
            hold.deliver(this, [&] { ran << "c"; });
        }
        QVERIFY(!hold.held());
        QVERIFY(ran.isEmpty());
        // Arriving after the box but before the waiting ones ran: behind them.
        hold.deliver(this, [&] { ran << "d"; });
        QVERIFY(ran.isEmpty());
        QTRY_COMPARE(ran, (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(hold.waiting(), 0);
        QVERIFY(!hold.holding());
    }

    // A waiting event that shows a box of its own stops the round; the rest
    // wait for that box.
    void anEventThatShowsABoxStopsTheRound()
    {
        EventHold hold;
        QStringList ran;
        bool boxOpen = false;
        {
            EventHold::Guard box(hold);
            hold.deliver(this, [&] {
                ran << "a";
                hold.hold();
                boxOpen = true;
            });
            hold.deliver(this, [&] { ran << "b"; });
        }
        QTRY_VERIFY(boxOpen);
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList{"a"});
        hold.release();
        QTRY_COMPARE(ran, (QStringList{"a", "b"}));
    }

    void eventsOfAGoneReceiverAreSkipped()
    {
        EventHold hold;
        QStringList ran;
        auto *receiver = new QObject;
        {
            EventHold::Guard box(hold);
            hold.deliver(receiver, [&] { ran << "gone"; });
            hold.deliver(this, [&] { ran << "kept"; });
            delete receiver;
        }
        QTRY_COMPARE(ran, QStringList{"kept"});
    }
};

QTEST_GUILESS_MAIN(TestEventHold)
#include "tst_eventhold.moc"

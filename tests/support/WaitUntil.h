#pragma once

// Waits that wake on the event that ends them. QTest::qWaitFor and the QTRY
// macros sleep 10 ms after every pass of the event loop whatever arrives;
// with the simulator, the relay and the console in one thread, each paced
// piece of a reply then costs those 10 ms. These block in the event loop
// instead and test the condition after every event.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace olt::test {

// True as soon as done() holds, false when it still does not after timeoutMs.
template<typename Predicate> [[nodiscard]] bool waitUntil(Predicate done, int timeoutMs = 5000)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Also wakes with no event at all: a condition no event announces is
    // tested as often as qWaitFor tests it, and the deadline is kept.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(10);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
    }
    return done();
}

} // namespace olt::test

// The QTRY macros through waitUntil: the same condition, limit (5 s unless
// given) and failure report.
#define OLT_TRY_VERIFY_WITH_TIMEOUT(expr, timeoutMs)                                               \
    do {                                                                                           \
        (void)olt::test::waitUntil([&] { return bool(expr); }, timeoutMs);                         \
        QVERIFY(expr);                                                                             \
    } while (false)
#define OLT_TRY_VERIFY(expr) OLT_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define OLT_TRY_VERIFY2_WITH_TIMEOUT(expr, message, timeoutMs)                                     \
    do {                                                                                           \
        (void)olt::test::waitUntil([&] { return bool(expr); }, timeoutMs);                         \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define OLT_TRY_VERIFY2(expr, message) OLT_TRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)

#define OLT_TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeoutMs)                                  \
    do {                                                                                           \
        (void)olt::test::waitUntil([&] { return (actual) == (expected); }, timeoutMs);             \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define OLT_TRY_COMPARE(actual, expected) OLT_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

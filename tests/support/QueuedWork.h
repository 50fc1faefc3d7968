#pragma once

#include <QCoreApplication>
#include <QTest>

namespace olt::test {

// Runs the event loop until every call queued before this one has run, a
// number of rounds over, so that what those calls start in turn (a connect,
// its accept by a server on 127.0.0.1, that server's connect onwards) has run
// too. A test that shows something does not happen waits for this instead of
// a stretch of time. False when a round did not come within the deadline.
[[nodiscard]] inline bool runQueuedWork(int rounds = 3)
{
    for (int round = 0; round < rounds; ++round) {
        bool ran = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&ran] { return ran; }, 10000))
            return false;
    }
    return true;
}

} // namespace olt::test

/*
 * A test clock that always reports a fixed time, which changes only through set and advance.
 */
#pragma once

#include "base/Clock.h"

namespace olt::test {

class FakeClock : public base::IClock
{
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9)))
        : m_now(t)
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace olt::test

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace olt::base {

// While a modal box is showing, the socket's chunks and the timer's ticks
// wait here instead of running inside the box's own event loop. When the
// last box has closed and the event loop is back, they run in the order
// they arrived, as if they had arrived then.
class EventHold : public QObject
{
    Q_OBJECT
public:
    // Holds for as long as it lives.
    class Guard
    {
    public:
        explicit Guard(EventHold &hold)
            : m_hold(hold)
        {
            m_hold.hold();
        }
        ~Guard() { m_hold.release(); }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        EventHold &m_hold;
    };

    explicit EventHold(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    void hold();
    void release();
    // A box is showing.
    bool held() const { return m_depth > 0; }
    // A box is showing, or events that waited for one are not delivered yet.
    bool holding() const { return held() || !m_waiting.isEmpty(); }
    qsizetype waiting() const { return m_waiting.size(); }

    // Runs `event` now unless holding(); otherwise keeps it behind the events
    // already waiting. It is skipped if `receiver` is gone by then.
    void deliver(QObject *receiver, std::function<void()> event);

Q_SIGNALS:
    void heldChanged(bool held);

private:
    void deliverWaiting();

    struct Waiting
    {
        QPointer<QObject> receiver;
        std::function<void()> event;
    };
    int m_depth = 0;
    bool m_deliveryPosted = false;
    QList<Waiting> m_waiting;
};

} // namespace olt::base

#include "base/EventHold.h"

#include <QMetaObject>

namespace olt::base {

void EventHold::hold()
{
    if (m_depth++ == 0)
        Q_EMIT heldChanged(true);
}

void EventHold::release()
{
    Q_ASSERT(m_depth > 0);
    if (m_depth <= 0 || --m_depth > 0)
        return;
    Q_EMIT heldChanged(false);
    // Not from here: the code that showed the box finishes first, as it would
    // have had the events arrived after it.
    if (!m_waiting.isEmpty() && !m_deliveryPosted) {
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, &EventHold::deliverWaiting, Qt::QueuedConnection);
    }
}

void EventHold::deliver(QObject *receiver, std::function<void()> event)
{
    if (!holding()) {
        event();
        return;
    }
    m_waiting.append({receiver, std::move(event)});
}

void EventHold::deliverWaiting()
{
    m_deliveryPosted = false;
    // An event that opens a box stops the round; its release posts the next.
    while (!held() && !m_waiting.isEmpty()) {
        Waiting next = m_waiting.takeFirst();
        if (next.receiver)
            next.event();
    }
}

} // namespace olt::base

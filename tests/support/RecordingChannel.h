/*
 * A test channel that keeps every script passed to send(), in order, and reports a result the test
 * sets.
 */
#pragma once

#include "base/Channel.h"

#include <QStringList>

namespace olt::test {

class RecordingChannel : public base::IChannel
{
public:
    bool send(const QString &script) override
    {
        // It is recorded even when the send is reported as refused.
        m_sent << script;
        return m_accept;
    }
    const QStringList &sent() const { return m_sent; }
    QString last() const { return m_sent.isEmpty() ? QString() : m_sent.last(); }
    void setAccept(bool accept) { m_accept = accept; }
    void clear() { m_sent.clear(); }

private:
    QStringList m_sent;
    bool m_accept = true;
};

} // namespace olt::test

#pragma once

#include "base/Platform.h"

#include <QList>
#include <QStringList>

namespace olt::test {

// Answers the ICMP echo as told and records the tools started; never sends a packet.
class FakePlatform : public base::IPlatform
{
public:
    bool ping(const QString &host, int timeoutMs) override
    {
        m_pinged << host;
        m_timeouts << timeoutMs;
        return m_answers;
    }
    bool startTool(Tool tool) override
    {
        m_tools << tool;
        return true;
    }

    void setAnswers(bool answers) { m_answers = answers; }
    const QStringList &pinged() const { return m_pinged; }
    const QList<int> &timeouts() const { return m_timeouts; }
    const QList<Tool> &tools() const { return m_tools; }

private:
    bool m_answers = true;
    QStringList m_pinged;
    QList<int> m_timeouts;
    QList<Tool> m_tools;
};

} // namespace olt::test

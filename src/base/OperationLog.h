#pragma once

#include "base/Clock.h"

#include <QString>

#include <functional>

namespace olt::base {

class Settings;

// One GBK text file per day under 日志/, opened, appended and closed per line.
class OperationLog
{
public:
    OperationLog(const Settings &settings, const IClock &clock);

    // Writes time stamp + text; text is the operation's text (three leading blanks).
    void write(const QString &text) const;

    QString folder() const;

    // Sees every line, whether or not logging is on.
    void setListener(std::function<void(const QString &)> listener)
    {
        m_listener = std::move(listener);
    }

private:
    std::function<void(const QString &)> m_listener;
    const Settings &m_settings;
    const IClock &m_clock;
};

} // namespace olt::base

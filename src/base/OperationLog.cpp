#include "base/OperationLog.h"

#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"

#include <QDir>
#include <QFile>

namespace olt::base {

OperationLog::OperationLog(const Settings &settings, const IClock &clock)
    : m_settings(settings)
    , m_clock(clock)
{
}

QString OperationLog::folder() const
{
    return QDir(m_settings.directory()).filePath(QStringLiteral("日志"));
}

void OperationLog::write(const QString &text) const
{
    if (m_listener)
        m_listener(text);
    if (!m_settings.isOn(keys::kLogSwitch))
        return;
    // Take the time once so a line never straddles the date and the stamp.
    const QDateTime now = m_clock.now();
    QDir().mkpath(folder());
    QFile f(QDir(folder()).filePath(dateText(now) + QStringLiteral(".txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a lost log line never stops an operation
    f.write(toGbk(timeStampText(now) + text + QStringLiteral("\r\n")));
}

} // namespace olt::base

#pragma once

#include <QByteArray>
#include <QString>

namespace olt::base {

// config.ini in the program directory, read and written the way the Windows
// private-profile functions do, so operators' hand-edited files survive.
// Nothing is cached: every read parses the file again.
class Settings
{
public:
    explicit Settings(QString directory);

    QString directory() const { return m_directory; }
    QString filePath() const;

    QString read(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool write(const QString &section, const QString &key, const QString &value);

    // A switch is on only when its value is exactly "真".
    bool isOn(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool writeSwitch(const QString &section, const QString &key, bool on);

    static constexpr int kMaxValueBytes = 10239;

private:
    QString m_directory;
};

// Pure functions over the file's bytes, shared by the store and its tests.
namespace ini {
QString readValue(const QByteArray &file, const QString &section, const QString &key, bool *found);
QByteArray writeValue(const QByteArray &file, const QString &section, const QString &key,
                      const QString &value);
} // namespace ini

} // namespace olt::base

#pragma once

#include "base/Platform.h"
#include "base/SettingKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace olt::base {

// config.ini in the program directory, read and written the way the Windows
// private-profile functions do, so operators' hand-edited files survive.
// The file is read once and kept, parsed, for as long as it stays as it was
// on disk: every read first compares the file's identity, size and times
// with those it had, so an operator's hand edit is seen at the next read
// while the many reads of one action cost one look at the file. A file
// changed within the last time step of its file system is read again at
// every use, since a second change in that step may leave its stamp alone.
class Settings
{
public:
    explicit Settings(QString directory);

    QString directory() const { return m_directory; }
    QString filePath() const;

    QString read(const QString &section, const QString &key,
                 const QString &defaultValue = {}) const;
    // False when the file could not be stored; lastError() then says why.
    bool write(const QString &section, const QString &key, const QString &value);
    QString lastError() const { return m_lastError; }
    // The operator's message for the last failed write: the file and the reason.
    QString saveFailureText() const;

    // What is wrong with the file when it cannot serve as a settings file;
    // empty when it reads well or does not exist yet.
    QString problem() const;

    // While one lives, reads use the file's bytes as read once, without
    // looking at the file again; writes through this store keep those bytes
    // current.
    class Snapshot
    {
    public:
        explicit Snapshot(const Settings &settings);
        ~Snapshot();
        Snapshot(const Snapshot &) = delete;
        Snapshot &operator=(const Snapshot &) = delete;

    private:
        const Settings &m_settings;
    };

    // How often the file was opened for reading (for tests).
    int fileReads() const { return m_fileReads; }

    // Leftovers of saves cut short: QSaveFile's temporary files beside
    // config.ini. Returns the names removed.
    QStringList removeInterruptedSaves() const;

    // A switch is on only when its value is exactly "真".
    bool isOn(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool writeSwitch(const QString &section, const QString &key, bool on);

    // The same through the key table; a missing key gives the key's default.
    QString read(const SettingKey &key) const;
    bool write(const SettingKey &key, const QString &value);
    bool isOn(const SettingKey &key) const;
    bool writeSwitch(const SettingKey &key, bool on);

    static constexpr int kMaxValueBytes = 10239;

private:
    struct Index;
    // The file as last read or written, and what it was like on disk then.
    struct Kept
    {
        FileStamp stamp;
        QByteArray bytes;
        QString problem;                            // empty when the bytes are the file's
        bool settled = false;                       // an unchanged stamp means unchanged bytes
        mutable std::shared_ptr<const Index> index; // the bytes parsed, on first read
    };
    // The file's current bytes; within a snapshot, those read first.
    const Kept &load(bool withinSnapshot = true) const;
    void keep(const FileStamp &stamp, QByteArray bytes, QString problem) const;

    QString m_directory;
    QString m_lastError;
    mutable int m_snapshots = 0;
    mutable bool m_snapshotLoaded = false;
    mutable std::optional<Kept> m_kept;
    mutable int m_fileReads = 0;
};

// Pure functions over the file's bytes, shared by the store and its tests.
namespace ini {
QString readValue(const QByteArray &file, const QString &section, const QString &key, bool *found);
QByteArray writeValue(const QByteArray &file, const QString &section, const QString &key,
                      const QString &value);
} // namespace ini

} // namespace olt::base

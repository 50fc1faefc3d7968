#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace olt::test {

// Key names of one section of an ini file, in file order; comment lines are
// skipped. The settings store appends new keys, so on a fresh file this is the
// order of first writes.
QStringList iniKeys(const QString &iniPath, const QString &section);

struct SettingKey
{
    QString section;
    QString key;
    QString defaultValue; // what the program uses when the key is missing
};

// Every key of config.ini, with its default, in the order the example file
// lists them. The one list the example file and its tests are held to.
const QList<SettingKey> &settingKeys();

// The sections of config.ini, in file order; "映射" holds one key per PON port.
QStringList settingSections();

} // namespace olt::test

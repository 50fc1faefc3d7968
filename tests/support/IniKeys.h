#pragma once

#include <QString>
#include <QStringList>

namespace olt::test {

// Key names of one section of an ini file, in file order. The settings store
// appends new keys, so on a fresh file this is the order of first writes.
QStringList iniKeys(const QString &iniPath, const QString &section);

} // namespace olt::test

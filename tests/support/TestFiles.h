#pragma once

#include <QByteArray>
#include <QString>

namespace olt::test {

QByteArray readFixture(const QString &name);
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace olt::test

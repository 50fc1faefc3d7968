#pragma once

#include <QByteArray>
#include <QString>

namespace olt::test {

QByteArray readFixture(const QString &name);
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// One part of a zip file (an XLSX workbook's sheet), through the system's
// unzip; empty when it cannot be read.
QByteArray zipPart(const QString &file, const QString &part);

// A guide of docs/ (UTF-8), by file name.
QString readGuide(const QString &name);
// The fenced block that follows "<!-- script: NAME -->" in a guide, as the
// script it stands for: every line of the block ends with CR LF.
QString guideScript(const QString &guide, const QString &name);

} // namespace olt::test

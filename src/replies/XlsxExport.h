#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace olt::replies {

// Whether this build writes XLSX files (the Windows toolchain lacks the library).
bool xlsxAvailable();

// Rows (the header row first) as an XLSX workbook of one sheet in which
// every cell is a text cell, so that a spreadsheet keeps 0/1/3, serials and
// numbers with leading zeros as they are. `widths` are the columns' widths
// in pixels. Empty on failure, with the reason in *reason.
QByteArray toXlsx(const QList<QStringList> &rows, const QList<int> &widths,
                  QString *reason = nullptr);

} // namespace olt::replies

#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace olt::replies {

enum class CsvEncoding {
    Utf8,    // plain UTF-8, for pipes and scripts
    Utf8Bom, // UTF-8 with a byte-order mark, which spreadsheet programs recognise
    Gbk,     // what Chinese-locale spreadsheet programs open without asking
};

// Rows (the header row first) as CSV: cells separated by commas, lines ended
// by CR LF, cells holding a comma, quote or line break quoted with their
// quotes doubled.
QByteArray toCsv(const QList<QStringList> &rows, CsvEncoding encoding);
QString csvLine(const QStringList &cells);

} // namespace olt::replies

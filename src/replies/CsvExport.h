#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>

namespace olt::replies {

enum class CsvEncoding {
    Utf8,    // plain UTF-8, for pipes and scripts
    Utf8Bom, // UTF-8 with a byte-order mark, which spreadsheet programs recognise
    Gbk,     // what Chinese-locale spreadsheet programs open without asking
};

// Rows (the header row first) as CSV: cells separated by commas, lines ended
// by CR LF, cells holding a comma, quote or line break quoted with their
// quotes doubled, and a cell that a spreadsheet would run as a formula
// preceded by a ' (see isFormulaLike).
QByteArray toCsv(const QList<QStringList> &rows, CsvEncoding encoding);
QString csvLine(const QStringList &cells);

// A cell that begins with =, +, -, @, a tab or a CR, which a spreadsheet
// may take for a formula; an ONT reports its own equipment ID, version and
// LOID, so such a cell may come from a subscriber's device. A plain number
// such as -25.31 is not one, nor the OLT's lone "-" for no value.
bool isFormulaLike(QStringView cell);

} // namespace olt::replies

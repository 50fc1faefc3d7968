#pragma once

#include <QStringList>

class QTextStream;

namespace olt::oltctl {

// oltctl records [--since DATE] [--verdict refused|unknown|accepted|KEY]
//                [--olt NAME] [--csv] [--dir DIR]
// oltctl records verify [--dir DIR]
// Reads the operation records from the store [数据库] names in DIR's
// config.ini (the program directory by default): a table, or UTF-8 CSV
// with --csv. "verify" walks the hash chain: exit 0 when intact, 1 naming
// the first row that does not fit. 2 for a wrong argument or a store that
// cannot be read.
int runRecords(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace olt::oltctl

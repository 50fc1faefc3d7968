#pragma once

#include "store/Database.h"

#include <QString>

#include <memory>

class QTextStream;

namespace olt::oltctl {

// The store [数据库] names in the config.ini of `dir` (the program directory
// when empty), opened; null, with the reason told on `err` as "oltctl
// <command>: …", when it is off, missing (a SQLite file is not made here) or
// cannot be opened.
std::unique_ptr<store::Database> openStoreAt(const QString &dir, const char *command,
                                             QTextStream &err);

} // namespace olt::oltctl

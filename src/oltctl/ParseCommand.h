#pragma once

#include <QStringList>

#include <cstdio>

class QTextStream;

namespace olt::oltctl {

// oltctl parse ont-list|autofind|ont-version|board|optical [FILE|-] [--utf8]: runs a
// list parser on a saved reply (GBK unless --utf8; CR LF or LF) and prints
// the grid as UTF-8 CSV, header first. Reads standard input without FILE.
// args are the words after the command name. Returns the exit code.
int runParse(const QStringList &args, std::FILE *out, QTextStream &err);

} // namespace olt::oltctl

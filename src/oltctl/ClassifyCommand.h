#pragma once

#include <QStringList>

class QTextStream;

namespace olt::oltctl {

// oltctl classify [FILE|-] [--utf8]: reads a captured session (GBK unless
// --utf8; CR LF or LF), cleans it as the console does, and prints one UTF-8
// CSV row per command line: the line, its outcome, the OLT's reason (or
// what a success carried). Text before any echoed command is one row with
// an empty line. Reads standard input without FILE. Returns the exit code.
int runClassify(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace olt::oltctl

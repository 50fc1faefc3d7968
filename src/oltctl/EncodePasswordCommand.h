#pragma once

#include <QStringList>
#include <QTextStream>

namespace olt::oltctl {

// encode-password: reads the password from the first line of standard input
// (never from the command line, where other users could see it) and prints
// its stored form for "OLT"/"密码" of config.ini.
int runEncodePassword(const QStringList &args, QTextStream &in, QTextStream &out, QTextStream &err);

} // namespace olt::oltctl

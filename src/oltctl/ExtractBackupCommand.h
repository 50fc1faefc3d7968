#pragma once

#include <QStringList>

class QTextStream;

namespace olt::oltctl {

// oltctl extract-backup CFG [OUTDIR]: GPON.txt and EPON.txt from a backup
// kept anywhere; OUTDIR defaults to the current directory.
// args are the words after the command name. Returns the exit code.
int runExtractBackup(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace olt::oltctl

/*
 * Checks the words and the output directory, hands the work to extractBackupFile and turns its
 * status into a message and an exit code: 2 for wrong words, 1 for any failure, and 0 with the ONT
 * count of each written file.
 */
#include "oltctl/ExtractBackupCommand.h"

#include "provisioning/BackupExtraction.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace olt::oltctl {

int runExtractBackup(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: oltctl extract-backup CFG [OUTDIR]\n";
        return 2;
    }
    const QString cfg = args.at(0);
    const QString outDir = args.size() > 1 ? args.at(1) : QDir::currentPath();
    // The directory is checked before extractBackupFile is called, so a wrong OUTDIR fails before
    // the backup is opened.
    if (!QFileInfo(outDir).isDir()) {
        err << "oltctl: output directory not found: " << outDir << "\n";
        return 1;
    }

    using provisioning::ExtractStatus;
    const auto r = provisioning::extractBackupFile(cfg, outDir);
    switch (r.status) {
    case ExtractStatus::Missing:
        err << "oltctl: backup file not found: " << r.path << "\n";
        return 1;
    case ExtractStatus::Unreadable:
        err << "oltctl: cannot read backup file: " << r.path << "\n";
        return 1;
    case ExtractStatus::WriteFailed:
        err << "oltctl: cannot write " << r.path << "\n";
        return 1;
    case ExtractStatus::Ok:
        break;
    }
    const QDir dir(outDir);
    // The printed paths join OUTDIR with the fixed file names, so they stay relative when a
    // relative OUTDIR was given.
    out << dir.filePath(provisioning::kGponFile) << ": " << r.gponOnts << " ONTs\n";
    out << dir.filePath(provisioning::kEponFile) << ": " << r.eponOnts << " ONTs\n";
    return 0;
}

} // namespace olt::oltctl

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "provisioning/Pon.h"

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning {

// One output line per ONT line of the technology's part of the backup:
// slot, the "ont add" fields, a blank, the description, CR LF. Works on the
// bytes as they stand, so the backup's own encoding passes through unchanged.
// ontCount, when given, receives the number of lines written.
QByteArray extractOnts(QByteArrayView cfg, Pon pon, qsizetype *ontCount = nullptr);

enum class ExtractStatus { Ok, Missing, Unreadable, WriteFailed };

struct ExtractResult
{
    ExtractStatus status = ExtractStatus::Ok;
    QString path; // the file that was missing or failed
    qsizetype gponOnts = 0;
    qsizetype eponOnts = 0;
};

// Reads cfgPath and replaces GPON.txt and EPON.txt in outDir. An output is
// only replaced once its new content is complete.
ExtractResult extractBackupFile(const QString &cfgPath, const QString &outDir);

inline const QString kBackupFile = QStringLiteral("MA5680T.cfg");
inline const QString kGponFile = QStringLiteral("GPON.txt");
inline const QString kEponFile = QStringLiteral("EPON.txt");

// The "提取所有ONT数据(需提前备份OLT)" button: MA5680T.cfg of the program
// directory in, GPON.txt and EPON.txt beside it. Returns true on success.
bool extractBackup(base::OpContext &ctx);

} // namespace olt::provisioning

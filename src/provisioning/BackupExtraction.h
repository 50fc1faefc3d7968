#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "provisioning/Pon.h"

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning::backup {

// One output line per ONT line of the technology's part of the backup:
// slot, the "ont add" fields, a blank, the description, CR LF. Works on the
// bytes as they stand, so the backup's own encoding passes through unchanged.
// ontCount, when given, receives the number of lines written.
QByteArray extract(QByteArrayView cfg, Pon pon, qsizetype *ontCount = nullptr);

enum class Status { Ok, Missing, Unreadable, WriteFailed };

struct Result
{
    Status status = Status::Ok;
    QString path; // the file that was missing or failed
    qsizetype gponOnts = 0;
    qsizetype eponOnts = 0;
};

// Reads cfgPath and replaces GPON.txt and EPON.txt in outDir. An output is
// only replaced once its new content is complete.
Result extractFile(const QString &cfgPath, const QString &outDir);

inline const QString kBackupFile = QStringLiteral("MA5680T.cfg");
inline const QString kGponFile = QStringLiteral("GPON.txt");
inline const QString kEponFile = QStringLiteral("EPON.txt");

// The "提取所有ONT数据(需提前备份OLT)" button: MA5680T.cfg of the program
// directory in, GPON.txt and EPON.txt beside it. Returns true on success.
bool run(base::OpContext &ctx);

} // namespace olt::provisioning::backup

#include "base/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace olt::base {

bool writeWholeFile(const QString &path, QByteArrayView bytes, QString *error,
                    std::optional<QFileDevice::Permissions> permissionsIfNew)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself: QSaveFile's
    // commit() does not check the flush of its own buffer, and would put an
    // empty or cut file in place of the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!existed && permissionsIfNew)
        file.setPermissions(*permissionsIfNew);
    // A write cut short reports no error of its own; the next one, which
    // writes nothing, says why.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += qsizetype(n);
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace olt::base

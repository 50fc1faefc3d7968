#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace olt::base {

// Replaces the file at `path` with `bytes`, or leaves it exactly as it was:
// the bytes go to a temporary file beside it, which takes the file's place
// only when every byte of it was written. A full disk, a read-only
// directory or any other failure returns false with the reason in `error`.
// A file that does not exist yet is created with `permissionsIfNew`, when
// given.
bool writeWholeFile(const QString &path, QByteArrayView bytes, QString *error = nullptr,
                    std::optional<QFileDevice::Permissions> permissionsIfNew = std::nullopt);

} // namespace olt::base

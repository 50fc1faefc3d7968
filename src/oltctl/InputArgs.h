#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace olt::oltctl {

// The words of a command that reads one input, and its one option.
struct InputArgs
{
    bool utf8 = false;
    QStringList words;
};

// Tells an unknown option, with the usage, and gives nothing for it.
std::optional<InputArgs> readInputArgs(const QStringList &args, const char *command,
                                       const char *usage, QTextStream &err);

} // namespace olt::oltctl

/*
 * Splits a command's words into the --utf8 flag and the remaining words, refusing any other word
 * that starts with "--".
 */
#include "oltctl/InputArgs.h"

#include <QTextStream>

namespace olt::oltctl {

std::optional<InputArgs> readInputArgs(const QStringList &args, const char *command,
                                       const char *usage, QTextStream &err)
{
    InputArgs read;
    for (const QString &a : args) {
        if (a == QLatin1String("--utf8")) {
            read.utf8 = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "oltctl " << command << ": unknown option " << a << "\n" << usage;
            return std::nullopt;
        } else {
            read.words << a;
        }
    }
    return read;
}

} // namespace olt::oltctl

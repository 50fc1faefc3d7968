/*
 * Prints the stored form of a password read from standard input, exiting 2 for any argument and 1
 * for an empty first line.
 */
#include "oltctl/EncodePasswordCommand.h"

#include "base/PasswordCodec.h"

namespace olt::oltctl {

int runEncodePassword(const QStringList &args, QTextStream &in, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: echo PASSWORD | oltctl encode-password\n";
        return 2;
    }
    // Only the first line counts; readLine drops its line end, so the newline from echo is not
    // encoded.
    const QString password = in.readLine();
    if (password.isEmpty()) {
        err << "oltctl: no password on standard input\n";
        return 1;
    }
    out << base::password::encode(password) << '\n';
    return 0;
}

} // namespace olt::oltctl

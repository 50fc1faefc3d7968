// Writes the benchmarks' generated replies to files, for the comparisons run
// on whole processes: write-inputs ont-list|autofind COUNT FILE
#include "support/Inputs.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    // Exit code 2 marks a usage error or unknown kind, and 1 a failed open or write.
    if (argc != 4) {
        std::fprintf(stderr, "usage: write-inputs ont-list|autofind COUNT FILE\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, so a bad COUNT reaches the generator as 0 rather
    // than failing here.
    const int count = std::atoi(argv[2]);
    QByteArray reply;
    if (std::strcmp(argv[1], "ont-list") == 0)
        reply = olt::bench::ontListReply(count);
    else if (std::strcmp(argv[1], "autofind") == 0)
        reply = olt::bench::autoFoundReply(count);
    else {
        std::fprintf(stderr, "write-inputs: unknown reply %s\n", argv[1]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[3]));
    // A short write counts as a failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(reply) != reply.size()) {
        std::fprintf(stderr, "write-inputs: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

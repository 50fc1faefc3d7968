/*
 * Sends the first argument to one command function and returns its exit code; a missing or unknown
 * command prints the usage with exit 2. "parse" is matched against the raw argv before any
 * QCoreApplication exists, and every other command runs with one.
 */
#include "base/Platform.h"
#include "oltctl/ClassifyCommand.h"
#include "oltctl/EncodePasswordCommand.h"
#include "oltctl/ExtractBackupCommand.h"
#include "oltctl/FindCommand.h"
#include "oltctl/ParseCommand.h"
#include "oltctl/RecordsCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // The CSV and the saved replies are bytes; their line ends are theirs.
    olt::base::useBinaryStandardStreams();
    // err is made before the application object so that both the parse path and the others can
    // write to it.
    QTextStream err(stderr);
    // Parsing needs no application object: without it a short run starts
    // sooner, as when a script calls it for every saved reply.
    if (argc > 1 && std::strcmp(argv[1], "parse") == 0)
        return olt::oltctl::runParse(olt::base::programArguments(argc, argv).mid(2), stdout, err);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // mid(1) drops the program name, so args.value(0) is the command, and an empty list gives an
    // empty command, which falls through to the usage.
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("extract-backup"))
        return olt::oltctl::runExtractBackup(args.mid(1), out, err);
    if (command == QLatin1String("encode-password")) {
        // Only encode-password reads standard input, so only it gets an input stream.
        QTextStream in(stdin);
        return olt::oltctl::runEncodePassword(args.mid(1), in, out, err);
    }
    if (command == QLatin1String("classify"))
        return olt::oltctl::runClassify(args.mid(1), out, err);
    if (command == QLatin1String("records"))
        return olt::oltctl::runRecords(args.mid(1), out, err);
    if (command == QLatin1String("find"))
        return olt::oltctl::runFind(args.mid(1), out, err);
    err << "usage: oltctl <command> ...\n"
           "  extract-backup CFG [OUTDIR]\n"
           "  encode-password            (password on standard input)\n"
           "  parse ont-list|autofind|ont-version|board|optical [FILE|-] [--utf8]\n"
           "  classify [FILE|-] [--utf8]\n"
           "  records [--since DATE] [--verdict refused|unknown|accepted] [--olt NAME] [--csv] "
           "[--dir DIR]\n"
           "  records verify [--dir DIR]\n"
           "  find SN [--limit N] [--dir DIR]\n";
    return 2;
}

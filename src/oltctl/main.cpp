#include "oltctl/ClassifyCommand.h"
#include "oltctl/EncodePasswordCommand.h"
#include "oltctl/ExtractBackupCommand.h"
#include "oltctl/ParseCommand.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("extract-backup"))
        return olt::oltctl::runExtractBackup(args.mid(1), out, err);
    if (command == QLatin1String("encode-password")) {
        QTextStream in(stdin);
        return olt::oltctl::runEncodePassword(args.mid(1), in, out, err);
    }
    if (command == QLatin1String("parse"))
        return olt::oltctl::runParse(args.mid(1), out, err);
    if (command == QLatin1String("classify"))
        return olt::oltctl::runClassify(args.mid(1), out, err);
    err << "usage: oltctl <command> ...\n"
           "  extract-backup CFG [OUTDIR]\n"
           "  encode-password            (password on standard input)\n"
           "  parse ont-list|autofind|ont-version|board [FILE|-] [--utf8]\n"
           "  classify [FILE|-] [--utf8]\n";
    return 2;
}

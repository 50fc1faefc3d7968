#include "oltctl/ExtractBackupCommand.h"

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
    err << "usage: oltctl <command> ...\n";
    return 2;
}

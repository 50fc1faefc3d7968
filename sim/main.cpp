/*
 * Command-line entry of the simulator. Options are parsed into SimOptions and a Simulator is built
 * from them. Then the Telnet port, the SSH port or both are opened, and their actual numbers are
 * printed on standard output before the event loop runs. Problems with the options or the scenario
 * end with exit code 2, and a port that cannot be opened ends with 1, each after one line on
 * standard error. On Unix, lines typed on standard input trigger the timeout notice or a drop of
 * the connections by hand.
 */
#include "sim/Simulator.h"

#include "base/Gbk.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("olt-sim"));

    // A default-built SimOptions supplies the defaults shown for the user, password and page-lines
    // options, so the help text and the struct agree.
    olt::sim::SimOptions defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated MA5680T OLT on 127.0.0.1 (Telnet CLI, no option negotiation; "
                       "SSH with --ssh-port)."));
    parser.addHelpOption();
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("TCP port (0 picks a free one)."),
                                  QStringLiteral("N"), QStringLiteral("2323"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Login user name (default root)."),
                                  QStringLiteral("U"), defaults.user);
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Login password (default admin123)."),
                                      QStringLiteral("P"), defaults.password);
    const QCommandLineOption idle(
        QStringLiteral("idle-seconds"),
        QStringLiteral("Idle timeout in seconds (default: the device's idle-timeout, 5 minutes)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption pageLines(
        QStringLiteral("page-lines"),
        QStringLiteral("Lines per page before the paging prompt (default 60, 0 never pages)."),
        QStringLiteral("N"), QString::number(defaults.pageLines));
    // Options with a value name but no default read back as an empty string when absent. toInt and
    // toUInt then give 0, and the text options stay empty.
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("\"demo\" or a scenario file (default: empty device)."),
        QStringLiteral("NAME"));
    const QCommandLineOption splitAt(
        QStringLiteral("split-at"),
        QStringLiteral("Split every write at these byte offsets (comma separated)."),
        QStringLiteral("LIST"));
    const QCommandLineOption splitInside(
        QStringLiteral("split-inside"),
        QStringLiteral("Split every write in the middle of this text (GBK); repeatable."),
        QStringLiteral("TEXT"));
    const QCommandLineOption seed(QStringLiteral("random-split-seed"),
                                  QStringLiteral("Split every write at seeded random positions."),
                                  QStringLiteral("SEED"));
    // Only this option is guarded with isSet below, so an absent value keeps SimOptions' own
    // default instead of becoming 0.
    const QCommandLineOption maxPiece(
        QStringLiteral("random-max-piece"),
        QStringLiteral("Longest piece of a random split (default 16)."), QStringLiteral("N"));
    const QCommandLineOption delay(QStringLiteral("piece-delay-ms"),
                                   QStringLiteral("Pause between the pieces of a split write."),
                                   QStringLiteral("MS"));
    const QCommandLineOption drop(
        QStringLiteral("drop-on-command"),
        QStringLiteral("Drop the connection halfway through the reply to a command holding TEXT."),
        QStringLiteral("TEXT"));
    const QCommandLineOption hang(
        QStringLiteral("hang-on-command"),
        QStringLiteral("Answer nothing from a command holding TEXT on, the connection left open."),
        QStringLiteral("TEXT"));
    const QCommandLineOption sshPort(
        QStringLiteral("ssh-port"),
        QStringLiteral("Also serve the CLI over SSH on this port (0 picks a free one)."),
        QStringLiteral("N"));
    const QCommandLineOption hostKey(
        QStringLiteral("host-key"),
        QStringLiteral("The SSH server's private host key (OpenSSH or PEM, no passphrase)."),
        QStringLiteral("FILE"));
    const QCommandLineOption newHostKey(
        QStringLiteral("new-host-key"),
        QStringLiteral("Fault: present a newly made key of FILE's type instead of FILE's key."));
    const QCommandLineOption keyboardInteractive(
        QStringLiteral("ssh-keyboard-interactive"),
        QStringLiteral("Ask the SSH login as a keyboard-interactive prompt, not as a password."));
    const QCommandLineOption noTelnet(QStringLiteral("no-telnet"),
                                      QStringLiteral("Serve SSH only, no Telnet port."));
    parser.addOptions({port, user, password, idle, pageLines, scenario, splitAt, splitInside, seed,
                       maxPiece, delay, drop, hang, sshPort, hostKey, newHostKey,
                       keyboardInteractive, noTelnet});
    // Handles --help itself and ends the process on an unknown option or a missing value.
    parser.process(app);

    olt::sim::SimOptions options;
    options.user = parser.value(user);
    options.password = parser.value(password);
    options.idleSeconds = parser.value(idle).toInt();
    options.pageLines = parser.value(pageLines).toInt();
    options.scenario = parser.value(scenario);
    // Example: "10, 20,,30" gives 10, 20 and 30; the empty part is skipped and each piece is
    // trimmed before toInt.
    for (const QString &p : parser.value(splitAt).split(QLatin1Char(','), Qt::SkipEmptyParts))
        options.splitAt.append(p.trimmed().toInt());
    // Repeatable, hence values(). Each text is turned into GBK bytes here, the encoding the split
    // text is looked for in.
    for (const QString &t : parser.values(splitInside))
        options.splitInside.append(olt::base::toGbk(t));
    options.randomSplitSeed = parser.value(seed).toUInt();
    if (parser.isSet(maxPiece))
        options.randomMaxPiece = parser.value(maxPiece).toInt();
    options.pieceDelayMs = parser.value(delay).toInt();
    options.dropOnCommand = parser.value(drop);
    options.hangOnCommand = parser.value(hang);
    options.sshKeyboardInteractive = parser.isSet(keyboardInteractive);

    QTextStream err(stderr);
    // Built before any port is opened, so a scenario error stops the program before anything
    // listens.
    olt::sim::Simulator simulator(options);
    if (!simulator.scenarioError().isEmpty()) {
        err << "olt-sim: scenario: " << simulator.scenarioError() << Qt::endl;
        return 2;
    }
    // Without this check, --no-telnet alone would leave the simulator serving no port at all.
    if (parser.isSet(noTelnet) && !parser.isSet(sshPort)) {
        err << "olt-sim: --no-telnet needs --ssh-port" << Qt::endl;
        return 2;
    }
    if (!parser.isSet(noTelnet)) {
        if (!simulator.listen(quint16(parser.value(port).toUInt()))) {
            err << "olt-sim: cannot listen on 127.0.0.1:" << parser.value(port) << Qt::endl;
            return 1;
        }
        // Printed from port() rather than from the option, so with -p 0 the line names the port
        // actually chosen.
        QTextStream(stdout) << "olt-sim listening on 127.0.0.1:" << simulator.port() << Qt::endl;
    }
    if (parser.isSet(sshPort)) {
        QString problem;
        // SSH cannot start without a host key, so this is rejected as an option error with code 2.
        if (!parser.isSet(hostKey)) {
            err << "olt-sim: --ssh-port needs --host-key FILE" << Qt::endl;
            return 2;
        }
        // The key file goes to listenSsh first, and only then does --new-host-key swap in a new
        // key, so the replacement can take the type of the key just read.
        if (!simulator.listenSsh(quint16(parser.value(sshPort).toUInt()), parser.value(hostKey),
                                 &problem) ||
            (parser.isSet(newHostKey) && !simulator.changeHostKey(&problem))) {
            err << "olt-sim: SSH: " << problem << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "olt-sim SSH listening on 127.0.0.1:" << simulator.sshPort()
                            << Qt::endl;
    }
#ifdef Q_OS_UNIX
    // Faults by hand: type "timeout" or "drop" on standard input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Holds the bytes read so far across activations, since a read may end in the middle of a
    // line.
    QByteArray typed;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // At end of input or on error the notifier is turned off. A closed standard input stays
        // readable and would otherwise fire again and again.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        typed.append(buffer, n);
        // Each complete line is taken off the front, and a trailing piece without a newline waits
        // for the next read. Example: reads of "time" and then "out\ndrop\n" act once on timeout
        // and then on drop.
        for (qsizetype end = typed.indexOf('\n'); end >= 0; end = typed.indexOf('\n')) {
            // trimmed() also drops a carriage return, so lines ending in CR LF match too.
            const QByteArray line = typed.left(end).trimmed();
            typed.remove(0, end + 1);
            if (line == "timeout")
                simulator.sendTimeoutNoticeNow();
            else if (line == "drop")
                simulator.dropConnections();
            else if (!line.isEmpty())
                QTextStream(stderr) << "olt-sim: type \"timeout\" or \"drop\"" << Qt::endl;
        }
    });
#endif
    // The notifier, the buffer and the simulator captured by reference above live on the stack
    // until exec returns.
    return app.exec();
}

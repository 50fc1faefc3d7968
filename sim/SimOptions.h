#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace olt::sim {

// Everything a test or the command line can choose about one simulated OLT.
struct SimOptions
{
    QString user = QStringLiteral("root");
    QString password = QStringLiteral("admin123");
    int idleSeconds = 0;  // 0: the device's own idle-timeout (minutes, see idle-timeout)
    int pageLines = 60;   // output lines per page before the paging prompt
    QString scenario;     // "" empty device, "demo", or a scenario file path
    int loginRetries = 3; // failed logins before the device closes the connection
    int loginPauseMs =
        100; // pause that keeps the banner and the failure text in writes of their own

    // Chunking faults, applied to every write of a session after the login prompt.
    QList<int> splitAt; // split each write at these byte offsets
    QList<QByteArray>
        splitInside; // split each write in the middle of every occurrence of these bytes
    quint32 randomSplitSeed = 0; // non-zero: split each write at seeded random positions
    int randomMaxPiece = 16;     // longest piece for the random split
    int pieceDelayMs = 0;        // pause between the pieces of one write
    QString dropOnCommand; // a reply to a command line holding this text is cut in half and the
                           // connection dropped
    QString hangOnCommand; // a command line holding this text, and all input after it, gets no
                           // answer: the CLI hangs with the connection open
    // SSH asks the login as a keyboard-interactive prompt instead of taking a password.
    bool sshKeyboardInteractive = false;
};

} // namespace olt::sim

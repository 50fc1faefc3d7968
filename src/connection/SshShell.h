#pragma once

#include "connection/SshTexts.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;
struct ssh_session_struct;
struct ssh_channel_struct;

namespace olt::base {
class IQuestions;
}

namespace olt::connection {

// One interactive SSH shell (vt100 pseudo-terminal) through libssh, driven
// without blocking from the event loop of the thread it lives on: every
// libssh call is made in non-blocking mode when the socket is ready. The host
// key is checked against an OpenSSH known-hosts file before any password
// leaves; an unknown key is asked about only when the connection is attended.
class SshShell : public QObject
{
    Q_OBJECT
public:
    struct Target
    {
        QString host;
        quint16 port = 22;
        QString user;
        QString password;
        QString knownHostsFile;
        // False: nobody is there to vouch for an unknown key, which is refused.
        bool attended = true;
    };

    explicit SshShell(base::IQuestions *questions, QObject *parent = nullptr);
    ~SshShell() override;

    // Drops any previous session and starts connecting. False when it could
    // not start at all (failed() was emitted).
    bool open(const Target &target);
    // Drops the session without a word.
    void close();
    bool isOpen() const { return m_phase == Phase::Open; }
    bool isBusy() const { return m_phase != Phase::Idle; }
    // One channel write; false when the shell is not open or the write failed.
    bool write(const QByteArray &bytes);

Q_SIGNALS:
    void opened();
    void received(const QByteArray &chunk);
    // The open shell ended.
    void closed();
    // The attempt or the open shell failed; the session is gone.
    void failed(olt::connection::ssh::Failure failure, const QString &text);

private:
    enum class Phase {
        Idle,
        Connecting,
        AuthNone,
        AuthPassword,
        AuthInteractive,
        OpeningChannel,
        RequestingPty,
        RequestingShell,
        Open
    };

    void step();
    bool advance();
    bool checkHostKey();
    void drain();
    void fail(ssh::Failure failure, const QString &text);
    // A refused or broken login, told once.
    void authenticationFailed(int rc);
    void watch();
    void release();

    base::IQuestions *m_questions;
    Target m_target;
    Phase m_phase = Phase::Idle;
    ssh_session_struct *m_session = nullptr;
    ssh_channel_struct *m_channel = nullptr;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer m_deadline; // the handshake and login, not the open shell
    bool m_stepping = false;
    int m_interactiveRounds = 0;
    quint64 m_generation = 0;
};

} // namespace olt::connection

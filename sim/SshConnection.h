#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;
struct ssh_bind_struct;
struct ssh_session_struct;
struct ssh_channel_struct;
struct ssh_event_struct;
struct ssh_server_callbacks_struct;
struct ssh_channel_callbacks_struct;

namespace olt::sim {

// One SSH client of the simulated OLT: libssh's server side, driven without
// blocking from the event loop (the console under test runs on the same
// thread). Password authentication against the simulator's credentials,
// one session channel with a pseudo-terminal and a shell; the shell's bytes
// go to and come from the CLI session the owner attaches.
class SshConnection : public QObject
{
    Q_OBJECT
public:
    // keyboardInteractive: the login is asked as one hidden keyboard-interactive
    // prompt instead of password authentication.
    SshConnection(ssh_bind_struct *bind, qintptr socket, QString user, QString password,
                  bool keyboardInteractive, QObject *parent = nullptr);
    ~SshConnection() override;

    bool isShellOpen() const { return m_shellOpen; }
    // The shell's output, in order; nothing once closing.
    void write(const QByteArray &bytes);
    // Ends the shell once everything written has gone out.
    void closeWhenDone();
    // Drops the connection at once.
    void abort();

Q_SIGNALS:
    // method is "none", "password" or "keyboard-interactive".
    void authAttempt(const QString &method, const QString &user, bool accepted);
    void shellOpened();
    void input(const QByteArray &bytes);
    // The connection is over; the object may go.
    void finished();

private:
    friend struct SshConnectionCallbacks;

    void pump();
    void flush();
    void watch();
    void finish();
    void disconnectSession();

    QString m_user;
    QString m_password;
    bool m_keyboardInteractive;
    QString m_interactiveUser;
    ssh_session_struct *m_session = nullptr;
    ssh_event_struct *m_event = nullptr;
    ssh_channel_struct *m_channel = nullptr;
    std::unique_ptr<ssh_server_callbacks_struct> m_serverCallbacks;
    std::unique_ptr<ssh_channel_callbacks_struct> m_channelCallbacks;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer m_closeTimer; // a client that never answers the channel close
    QByteArray m_pending;
    bool m_keyExchanged = false;
    bool m_shellOpen = false;
    bool m_closing = false;
    bool m_finished = false;
    bool m_pumping = false;
    bool m_abortPending = false; // abort() came from inside the poll
};

} // namespace olt::sim

/*
 * Runs one libssh server session on a socket that has already been accepted, in non-blocking mode,
 * driven by Qt socket notifiers. The constructor installs the C callbacks in
 * SshConnectionCallbacks with this object as userdata. pump first completes the key exchange and
 * then polls the session's event, which calls those callbacks: they log authentication, open a
 * single channel and shell, forward channel data as input, and queue finish on EOF or close. write
 * buffers output in m_pending, and flush sends it within the channel window. finish runs once: it
 * stops the notifiers, frees the channel and event, disconnects, and emits finished for the owner
 * to delete the object.
 */
#include "sim/SshConnection.h"

#include <QSocketNotifier>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>

namespace olt::sim {

// libssh's C callbacks, each handing over to the connection in userdata.
struct SshConnectionCallbacks
{
    // userdata is the SshConnection set in the constructor for the server callbacks, the channel
    // callbacks and the message callback.
    static SshConnection *self(void *userdata) { return static_cast<SshConnection *>(userdata); }

    // Always refused, so the client moves on to the offered method; the attempt is still logged.
    static int authNone(ssh_session, const char *user, void *userdata)
    {
        Q_EMIT self(userdata)->authAttempt(QStringLiteral("none"), QString::fromUtf8(user), false);
        return SSH_AUTH_DENIED;
    }

    static int authPassword(ssh_session, const char *user, const char *password, void *userdata)
    {
        SshConnection *c = self(userdata);
        // Both user and password must equal the configured ones exactly.
        const bool accepted =
            QString::fromUtf8(user) == c->m_user && QString::fromUtf8(password) == c->m_password;
        Q_EMIT c->authAttempt(QStringLiteral("password"), QString::fromUtf8(user), accepted);
        return accepted ? SSH_AUTH_SUCCESS : SSH_AUTH_DENIED;
    }

    // Keyboard-interactive has no server callback of its own: it comes as a message.
    static int message(ssh_session session, ssh_message msg, void *userdata)
    {
        SshConnection *c = self(userdata);
        // Anything but a keyboard-interactive auth request, or any request while that mode is off,
        // is left to libssh.
        if (!c->m_keyboardInteractive || ssh_message_type(msg) != SSH_REQUEST_AUTH ||
            ssh_message_subtype(msg) != SSH_AUTH_METHOD_INTERACTIVE)
            return 1; // libssh's default answer
        // The first request carries the user but no answers. The user is stored and one "Password:
        // " prompt is sent with echo off (echo[0] is 0).
        if (!ssh_message_auth_kbdint_is_response(msg)) {
            c->m_interactiveUser = QString::fromUtf8(ssh_message_auth_user(msg));
            const char *prompts[] = {"Password: "};
            char echo[] = {0};
            ssh_message_auth_interactive_request(msg, "", "", 1, prompts, echo);
            return 0;
        }
        // Accepted only with exactly one answer, the user from the first request matching, and
        // that answer equal to the password.
        const bool accepted =
            ssh_userauth_kbdint_getnanswers(session) == 1 && c->m_interactiveUser == c->m_user &&
            QString::fromUtf8(ssh_userauth_kbdint_getanswer(session, 0)) == c->m_password;
        Q_EMIT c->authAttempt(QStringLiteral("keyboard-interactive"), c->m_interactiveUser,
                              accepted);
        if (accepted)
            ssh_message_auth_reply_success(msg, 0);
        else
            ssh_message_reply_default(msg);
        return 0;
    }

    static ssh_channel openChannel(ssh_session session, void *userdata)
    {
        SshConnection *c = self(userdata);
        // A second session-channel request gets null, which refuses it.
        if (c->m_channel)
            return nullptr; // one CLI per connection
        c->m_channel = ssh_channel_new(session);
        if (!c->m_channel)
            return nullptr;
        // The channel callbacks let the pty, shell, data and EOF or close events of this channel
        // reach this object.
        ssh_set_channel_callbacks(c->m_channel, c->m_channelCallbacks.get());
        return c->m_channel;
    }

    // Any pty request is accepted, and its terminal size and modes are ignored.
    static int pty(ssh_session, ssh_channel, const char *, int, int, int, int, void *) { return 0; }

    static int shell(ssh_session, ssh_channel, void *userdata)
    {
        SshConnection *c = self(userdata);
        // A second shell request on the connection is refused.
        if (c->m_shellOpen)
            return 1;
        c->m_shellOpen = true;
        // The CLI speaks once libssh has answered the request.
        QMetaObject::invokeMethod(
            c,
            [c] {
                // Queued, so the CLI writes only after this callback has returned. The check skips
                // it if the connection finished in between.
                if (!c->m_finished)
                    Q_EMIT c->shellOpened();
            },
            Qt::QueuedConnection);
        return 0;
    }

    static int data(ssh_session, ssh_channel, void *data, uint32_t len, int, void *userdata)
    {
        // Every byte is passed on as input, and returning len tells libssh the whole buffer was
        // taken.
        Q_EMIT self(userdata)->input(QByteArray(static_cast<const char *>(data), qsizetype(len)));
        return int(len);
    }

    static void ended(ssh_session, ssh_channel, void *userdata)
    {
        SshConnection *c = self(userdata);
        // Both EOF and close end the connection. finish is queued so that the channel and event
        // are not freed while libssh's poll is still using them.
        QMetaObject::invokeMethod(c, &SshConnection::finish, Qt::QueuedConnection);
    }
};

SshConnection::SshConnection(ssh_bind_struct *bind, qintptr socket, QString user, QString password,
                             bool keyboardInteractive, QObject *parent)
    : QObject(parent)
    , m_user(std::move(user))
    , m_password(std::move(password))
    , m_keyboardInteractive(keyboardInteractive)
    , m_serverCallbacks(std::make_unique<ssh_server_callbacks_struct>())
    , m_channelCallbacks(std::make_unique<ssh_channel_callbacks_struct>())
{
    using C = SshConnectionCallbacks;
    *m_serverCallbacks = {};
    // ssh_callbacks_init fills in the struct size that libssh requires.
    ssh_callbacks_init(m_serverCallbacks.get());
    m_serverCallbacks->userdata = this;
    m_serverCallbacks->auth_none_function = &C::authNone;
    m_serverCallbacks->auth_password_function = &C::authPassword;
    m_serverCallbacks->channel_open_request_session_function = &C::openChannel;
    *m_channelCallbacks = {};
    ssh_callbacks_init(m_channelCallbacks.get());
    m_channelCallbacks->userdata = this;
    m_channelCallbacks->channel_pty_request_function = &C::pty;
    m_channelCallbacks->channel_shell_request_function = &C::shell;
    m_channelCallbacks->channel_data_function = &C::data;
    m_channelCallbacks->channel_eof_function = &C::ended;
    m_channelCallbacks->channel_close_function = &C::ended;

    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &SshConnection::finish);

    m_session = ssh_new();
    // On failure finish is queued rather than called, so the owner, which connects to finished
    // after construction, still receives the signal.
    if (!m_session || ssh_bind_accept_fd(bind, m_session, socket_t(socket)) != SSH_OK) {
        QMetaObject::invokeMethod(this, &SshConnection::finish, Qt::QueuedConnection);
        return;
    }
    ssh_set_server_callbacks(m_session, m_serverCallbacks.get());
    // Only one method is offered: keyboard-interactive or password.
    ssh_set_auth_methods(m_session, m_keyboardInteractive ? SSH_AUTH_METHOD_INTERACTIVE
                                                          : SSH_AUTH_METHOD_PASSWORD);
    ssh_set_message_callback(m_session, &C::message, this);
    // Non-blocking, so key exchange and polling return SSH_AGAIN instead of stalling the event
    // loop.
    ssh_set_blocking(m_session, 0);
    m_readNotifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(socket, QSocketNotifier::Write, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SshConnection::pump);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SshConnection::pump);
    // Starts the key exchange at once, since the client may already have sent data.
    pump();
}

SshConnection::~SshConnection()
{
    // The disconnect below can still hand in data whose reply would be
    // written and watched: nothing is, from here on.
    m_finished = true;
    // The notifiers go before the disconnect, so nothing is watched any more.
    delete m_readNotifier;
    delete m_writeNotifier;
    disconnectSession();
    if (m_session)
        ssh_free(m_session);
}

void SshConnection::disconnectSession()
{
    // The channel goes before the session, which would free it otherwise.
    if (m_channel) {
        // The channel is freed first, and the pointer cleared so that no later call uses it.
        ssh_channel_free(m_channel);
        m_channel = nullptr;
    }
    if (m_event) {
        // The session leaves the event before the event is freed.
        if (m_session)
            ssh_event_remove_session(m_event, m_session);
        ssh_event_free(m_event);
        m_event = nullptr;
    }
    if (m_session)
        ssh_disconnect(m_session);
}

void SshConnection::pump()
{
    // m_pumping marks that libssh is inside the poll; abort uses it to defer the drop.
    if (m_finished || m_pumping || !m_session)
        return;
    m_pumping = true;
    if (!m_keyExchanged) {
        // SSH_AGAIN means more bytes are needed; the next notifier activation calls pump again.
        const int rc = ssh_handle_key_exchange(m_session);
        if (rc == SSH_OK) {
            m_keyExchanged = true;
            // The event, which runs the server and channel callbacks, exists only after the key
            // exchange.
            m_event = ssh_event_new();
            if (!m_event || ssh_event_add_session(m_event, m_session) != SSH_OK) {
                m_pumping = false;
                finish();
                return;
            }
        } else if (rc != SSH_AGAIN) {
            m_pumping = false;
            finish();
            return;
        }
    }
    // A timeout of 0 handles only what is ready now.
    if (m_keyExchanged && ssh_event_dopoll(m_event, 0) == SSH_ERROR) {
        m_pumping = false;
        finish();
        return;
    }
    m_pumping = false;
    if (m_finished)
        return;
    if (m_abortPending) {
        // What was written before the drop goes out first, as far as it can at once.
        flush();
        finish();
        return;
    }
    // The client or the transport closed the session.
    if ((ssh_get_status(m_session) & (SSH_CLOSED | SSH_CLOSED_ERROR)) != 0) {
        finish();
        return;
    }
    flush();
    // The notifiers are updated after each pass so that libssh's pending output is watched.
    watch();
}

void SshConnection::write(const QByteArray &bytes)
{
    // Output is dropped before a channel exists, after closeWhenDone, and after finish.
    if (m_finished || m_closing || !m_channel)
        return;
    m_pending += bytes;
    flush();
    watch();
}

void SshConnection::flush()
{
    while (!m_pending.isEmpty() && m_channel && !m_finished) {
        const uint32_t window = ssh_channel_window_size(m_channel);
        // Data stays pending while the window is 0.
        if (window == 0)
            break; // the client's window adjust comes in as a read
        // With a window of 1000 and 4096 bytes pending, 1000 are written and 3096 stay.
        const uint32_t size = std::min<uint32_t>(window, uint32_t(m_pending.size()));
        const int n = ssh_channel_write(m_channel, m_pending.constData(), size);
        // A failed or empty write leaves the rest pending for the next flush.
        if (n <= 0)
            break;
        m_pending.remove(0, n);
    }
    // Once the last pending byte is out, EOF and close are sent a single time; the is-closed check
    // keeps a later flush from sending them again.
    if (m_closing && m_pending.isEmpty() && m_channel && !ssh_channel_is_closed(m_channel)) {
        ssh_channel_send_eof(m_channel);
        ssh_channel_close(m_channel);
        // If the client never completes the close, the 2000 ms timer finishes the connection
        // anyway.
        m_closeTimer.start(2000);
    }
}

void SshConnection::watch()
{
    if (m_finished || !m_readNotifier)
        return;
    m_readNotifier->setEnabled(true);
    // The write notifier is enabled only while libssh holds unsent output, since a writable socket
    // would otherwise fire on every loop pass.
    m_writeNotifier->setEnabled((ssh_get_poll_flags(m_session) & SSH_WRITE_PENDING) != 0);
}

void SshConnection::closeWhenDone()
{
    // Later calls do nothing; closing cannot be undone.
    if (m_closing || m_finished)
        return;
    m_closing = true;
    flush();
    watch();
}

void SshConnection::abort()
{
    // Inside libssh's poll (a command's reply drops the link) the channel and
    // the event are still in use: they go once the poll has returned.
    if (m_pumping) {
        m_abortPending = true;
        return;
    }
    // Outside a poll, the connection ends at once, and output still pending is not sent.
    finish();
}

void SshConnection::finish()
{
    // Several paths reach finish (errors, close timer, EOF, abort), so only the first one acts.
    if (m_finished)
        return;
    m_finished = true;
    m_closeTimer.stop();
    // The notifiers are only disabled here; the destructor deletes them.
    for (QSocketNotifier *notifier : {m_readNotifier, m_writeNotifier})
        if (notifier)
            notifier->setEnabled(false);
    disconnectSession();
    // The owner reacts by deleting this object later.
    Q_EMIT finished();
}

} // namespace olt::sim
